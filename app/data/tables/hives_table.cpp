#include "data/tables/hives_table.h"

namespace vd {

VD_DEFINE_TABLE(Hives, Hive, VD_HIVES_COLUMNS, "hives", VD_KEY("id"), VD_NO_UNIQUE, VD_CHANGE_KEY("id"))

} // namespace vd
