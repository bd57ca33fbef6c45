#pragma once

#include "data/services/apiary/public/honey_harvests_row.h"

#include <vector>

namespace vd {

// The harvests of the apiary as a whole (no hive) as the hive list shows them: their number and
// the newest few, newest first.
struct ApiaryHarvestsHead {
    int count = 0;
    std::vector<HoneyHarvest> newest;
};

} // namespace vd
