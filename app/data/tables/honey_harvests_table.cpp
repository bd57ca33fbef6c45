#include "data/tables/honey_harvests_table.h"

namespace vd {

VD_DEFINE_TABLE(HoneyHarvests, HoneyHarvest, VD_HONEY_HARVESTS_COLUMNS, "honey_harvests", VD_KEY("id"),
                VD_NO_UNIQUE, VD_CHANGE_KEY("hive_id"))

} // namespace vd
