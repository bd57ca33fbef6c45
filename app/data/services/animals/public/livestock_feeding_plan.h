#pragma once

#include "data/enums.h"
#include "data/services/animals/public/livestock_row.h"

#include <optional>
#include <vector>

namespace vd {

// The feeding programmes an animal can follow, stored by name under "feedingPlan" in its traits.
// clang-format off
VD_ENUM(LivestockFeedingPlan, goatDairy, goatMeat, sheepMeat, pigMarket, cattleBeef, dairyHeifer, rabbitMeat)
// clang-format on

struct LivestockFeedingChoice {
    // None: no programme applies (kind other without a stored one).
    std::optional<LivestockFeedingPlan> plan{};
    // The stored choice, rather than the kind's default.
    bool stored = false;
    std::vector<LivestockFeedingPlan> offered{};
};

// A stored programme that is known wins; otherwise the kind's default (by purpose for goats and
// cattle).
LivestockFeedingChoice feedingChoiceFor(const LivestockData& animal);

} // namespace vd
