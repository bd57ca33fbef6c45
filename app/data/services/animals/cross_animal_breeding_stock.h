#pragma once

#include "data/services/animals/public/breeding_stock_tab.h"

#include <vector>

namespace vd {

class GardenDatabase;

// What the breeding stock page of all animals reads: whether any hive is active (any place), and
// every bird and every animal whatever its status or place.
struct CrossAnimalStock {
    bool anyActiveHive = false;
    std::vector<Bird> birds{};
    std::vector<LivestockData> livestock{};
};

CrossAnimalStock loadCrossAnimalStock(GardenDatabase& db);

// Bees first, then each poultry kind and each livestock kind in their fixed order, a tab only for
// a kind with at least one row. Inside a tab, the offspring of one mother stand together (groups
// by the mother's id, those without a mother last), ordered by name (an unnamed one by its id).
std::vector<BreedingStockTab> breedingStockTabs(CrossAnimalStock stock);

} // namespace vd
