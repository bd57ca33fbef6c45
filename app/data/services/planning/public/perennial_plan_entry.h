#pragma once

#include "data/tables/crops_table.h"
#include "data/tables/perennial_plans_table.h"
#include "data/tables/varieties_table.h"

namespace vd {

struct PerennialPlanEntry {
    PerennialPlan plan{};
    Variety variety{};
    Crop crop{};
    bool operator==(const PerennialPlanEntry&) const = default;
};

} // namespace vd
