#include "data/tables/varieties_table.h"

namespace vd {

VD_DEFINE_TABLE(Varieties, Variety, VD_VARIETIES_COLUMNS, "varieties", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
