#pragma once

#include "data/services/irrigation/public/fertigation_setups_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(FertigationSetups, FertigationSetup, VD_FERTIGATION_SETUPS_COLUMNS)

} // namespace vd
