#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_PLANTING_ROWS_COLUMNS(C) \
    C(plantingId, "planting_id", vd::Text, vd::NotNull, "", "", 1) \
    C(rowLabel, "row_label", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(PlantingRows, PlantingRow, VD_PLANTING_ROWS_COLUMNS)

} // namespace vd
