#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_FERTIGATION_SETUPS_COLUMNS(C) \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(FertigationSetups, FertigationSetup, VD_FERTIGATION_SETUPS_COLUMNS)

} // namespace vd
