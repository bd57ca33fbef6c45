#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// One row share of a planting spread over two or more rows of its plot.
#define VD_PLANTING_ROWS_COLUMNS(C)                                                                          \
    C(plantingId, "planting_id", vd::Text, vd::NotNull, "", "REFERENCES plantings (id) ON DELETE CASCADE",   \
      111)                                                                                                   \
    C(rowLabel, "row_label", vd::Text, vd::NotNull, "", "", 111)                                             \
    C(quantity, "quantity", vd::Int, vd::NotNull, "", "", 111)                                               \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 111)

VD_DECLARE_ROW(PlantingRows, PlantingRow, VD_PLANTING_ROWS_COLUMNS)
VD_DECLARE_TABLE(PlantingRows, PlantingRow, VD_PLANTING_ROWS_COLUMNS)

} // namespace vd
