#include "data/tables/birds_table.h"

namespace vd {

VD_DEFINE_TABLE(Birds, Bird, VD_BIRDS_COLUMNS, "birds", VD_KEY("id"), VD_NO_UNIQUE, VD_CHANGE_KEY("flock_id"))

} // namespace vd
