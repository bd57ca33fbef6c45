#pragma once

#include "data/services/apiary/public/breeding_stock_row.h"

#include <vector>

namespace vd {

class GardenDatabase;

// The active hives of every place, in the order the table returns them.
std::vector<BreedingStockRow> loadBreedingStock(GardenDatabase& db);

} // namespace vd
