#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/hive_events_row.h"

#include <map>
#include <vector>

namespace vd {

// A hive's feedings summed so they can be compared: the amount of each kind (syrups in US
// gallons, solids in pounds; `other` never held) and one common figure, the sugar-equivalent in
// pounds. Feedings that cannot be counted (no kind, no amount, a unit the kind does not take, or
// `other`) are only counted.
struct FeedRollup {
    std::map<FeedType, double> byType{};
    double sugarEquivalentLb = 0;
    int untypedCount = 0;

    bool hasData() const { return !byType.empty() || untypedCount > 0; }
    // Events other than feedings change nothing.
    void add(const HiveEvent& event);
    static FeedRollup fromEvents(const std::vector<HiveEvent>& events);

    friend bool operator==(const FeedRollup&, const FeedRollup&) = default;
};

// The feedings of one beekeeping winter.
struct WinterFeed {
    int winterStartYear = 0;
    FeedRollup rollup{};
    friend bool operator==(const WinterFeed&, const WinterFeed&) = default;
};

} // namespace vd
