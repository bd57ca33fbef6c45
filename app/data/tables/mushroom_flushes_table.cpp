#include "data/tables/mushroom_flushes_table.h"

namespace vd {

VD_DEFINE_TABLE(MushroomFlushes, MushroomFlush, VD_MUSHROOM_FLUSHES_COLUMNS, "mushroom_flushes", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
