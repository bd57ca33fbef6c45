#pragma once

#include "data/rows/crops_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Crops, Crop, VD_CROPS_COLUMNS)

} // namespace vd
