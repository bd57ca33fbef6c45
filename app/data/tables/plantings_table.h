#pragma once

#include "data/rows/plantings_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Plantings, Planting, VD_PLANTINGS_COLUMNS)

} // namespace vd
