#pragma once

#include "data/services/apiary/public/mite_threshold.h"

#include <optional>
#include <vector>

namespace vd {

enum class HiveAttentionReason {
    neverInspected,
    staleInspection,
    highVarroa,
    poorBroodPattern,
    hotTemperament,
    possiblyQueenless
};

enum class HiveAttentionUrgency { none, amber, red };

// The profile's alert thresholds (the column defaults without a profile).
struct HiveAttentionThresholds {
    int varroa = MiteThreshold::kDefaultAlert;
    int broodPatternMin = 2;
    int temperamentMax = 4;
    int staleDays = 14;
    int minSamples = 6;
    // The place's, for the season of the mite threshold (none counts as northern).
    std::optional<double> latitude{};
    friend bool operator==(const HiveAttentionThresholds&, const HiveAttentionThresholds&) = default;
};

struct HiveAttention {
    std::vector<HiveAttentionReason> reasons{};
    HiveAttentionUrgency urgency = HiveAttentionUrgency::none;
    // Calendar days since the newest inspection, set when a reason holds; none for a hive never
    // inspected and for a hive that needs nothing.
    std::optional<int> daysSinceInspection{};
    friend bool operator==(const HiveAttention&, const HiveAttention&) = default;
};

} // namespace vd
