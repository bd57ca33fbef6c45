#include "data/tables/honey_harvest_allocations_table.h"

namespace vd {

VD_DEFINE_TABLE(HoneyHarvestAllocations, HoneyHarvestAllocation, VD_HONEY_HARVEST_ALLOCATIONS_COLUMNS,
                "honey_harvest_allocations", VD_KEY("id"), VD_UNIQUE(VD_KEY("harvest_id", "hive_id")),
                VD_CHANGE_KEY("hive_id"))

} // namespace vd
