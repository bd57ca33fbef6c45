#include "data/tables/seed_inventory_table.h"

namespace vd {

VD_DEFINE_TABLE(SeedInventory, SeedInventoryData, VD_SEED_INVENTORY_COLUMNS, "seed_inventory", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
