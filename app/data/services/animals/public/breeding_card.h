#pragma once

#include "data/enums.h"
#include "data/services/animals/public/birds_row.h"
#include "data/services/animals/public/livestock_row.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

// One step up a bird's line: an ancestor's row, or the text that ends the line (the stored
// unknown-parent reason of the last bird reached, or "deleted" for a parent id without a row).
struct BirdLineageNode {
    std::optional<Bird> bird{};
    std::optional<QString> unknownReason{};
};

// One step up an animal's line: an ancestor's row, or the text that ends the line (the stored
// unknown-parent reason of the last animal reached, or "deleted" for a parent id without a row).
struct LivestockLineageNode {
    std::optional<LivestockData> animal{};
    std::optional<QString> unknownReason{};
};

// What the logs say of a trait: how many events, how many in the last 365 days, the whole days
// of history since `since`, and the level they suggest (none: the history cannot tell yet).
template <class Level> struct ObservedFrequency {
    int total = 0;
    int inLast12Months = 0;
    int daysTracked = 0;
    std::optional<Level> suggested{};
    bool operator==(const ObservedFrequency&) const = default;
};
using ObservedBroodiness = ObservedFrequency<BroodinessLevel>;

struct ObservedBirdWeights {
    std::optional<double> adultLb{};
    std::optional<double> at4MoLb{};
};

using ObservedParasiteResistance = ObservedFrequency<ParasiteResistanceLevel>;

struct ObservedLivestockMeasurements {
    std::optional<double> avgOffspring{};
    std::optional<double> growthRateLbPerDay{};
};

struct BirdParentLines {
    std::vector<BirdLineageNode> mother{};
    std::vector<BirdLineageNode> father{};
};

struct LivestockParentLines {
    std::vector<LivestockLineageNode> mother{};
    std::vector<LivestockLineageNode> father{};
};

// What a bird's logs show for its breeding card; broodiness only for kinds that record it.
struct BirdLoggedTraits {
    std::optional<std::int64_t> eggsLastYear{};
    ObservedBirdWeights weights{};
    std::optional<ObservedBroodiness> broodiness{};
};

// What an animal's logs show; parasite resistance only for kinds that record it.
struct LivestockLoggedTraits {
    ObservedLivestockMeasurements measurements{};
    std::optional<ObservedParasiteResistance> parasiteResistance{};
};

} // namespace vd
