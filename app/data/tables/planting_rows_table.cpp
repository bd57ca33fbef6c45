#include "data/tables/planting_rows_table.h"

namespace vd {

VD_DEFINE_TABLE(PlantingRows, PlantingRow, VD_PLANTING_ROWS_COLUMNS, "planting_rows",
                VD_KEY("planting_id", "row_label"), VD_NO_UNIQUE)

} // namespace vd
