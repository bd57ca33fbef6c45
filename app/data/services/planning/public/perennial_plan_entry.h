/*
 * Holds a planned perennial with its variety and crop rows by value; entries are equal when all
 * three match.
 */
#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/varieties_row.h"
#include "data/services/planning/public/perennial_plans_row.h"

namespace vd {

struct PerennialPlanEntry {
    PerennialPlan plan{};
    Variety variety{};
    Crop crop{};
    bool operator==(const PerennialPlanEntry&) const = default;
};

} // namespace vd
