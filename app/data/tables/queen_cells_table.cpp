#include "data/tables/queen_cells_table.h"

namespace vd {

VD_DEFINE_TABLE(QueenCells, QueenCell, VD_QUEEN_CELLS_COLUMNS, "queen_cells", VD_KEY("id"), VD_NO_UNIQUE,
                VD_CHANGE_KEY("hive_id"))

} // namespace vd
