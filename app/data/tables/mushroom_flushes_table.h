#pragma once

#include "data/services/mushrooms/public/mushroom_flushes_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(MushroomFlushes, MushroomFlush, VD_MUSHROOM_FLUSHES_COLUMNS)

} // namespace vd
