#include "data/tables/flocks_table.h"

namespace vd {

VD_DEFINE_TABLE(Flocks, Flock, VD_FLOCKS_COLUMNS, "flocks", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
