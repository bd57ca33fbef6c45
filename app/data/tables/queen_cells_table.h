#pragma once

#include "data/services/apiary/public/queen_cells_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(QueenCells, QueenCell, VD_QUEEN_CELLS_COLUMNS)

} // namespace vd
