#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_PLANTINGS_COLUMNS(C) \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(Plantings, Planting, VD_PLANTINGS_COLUMNS)

} // namespace vd
