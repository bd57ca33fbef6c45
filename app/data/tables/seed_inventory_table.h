#pragma once

#include "data/rows/seed_inventory_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(SeedInventory, SeedInventoryData, VD_SEED_INVENTORY_COLUMNS)

} // namespace vd
