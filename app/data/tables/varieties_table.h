#pragma once

#include "data/rows/varieties_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Varieties, Variety, VD_VARIETIES_COLUMNS)

} // namespace vd
