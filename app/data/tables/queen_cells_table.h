#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_QUEEN_CELLS_COLUMNS(C) \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(QueenCells, QueenCell, VD_QUEEN_CELLS_COLUMNS)

} // namespace vd
