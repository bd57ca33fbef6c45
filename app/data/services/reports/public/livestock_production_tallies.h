#pragma once

#include "data/enums.h"

#include <map>
#include <set>

namespace vd {

// What the animals produced lately, for the dashboard: milk this month in the profile's one milk
// unit (US gallons, litres when metric), fleece and meat this year in pounds. Every place and
// status counts; a map has a kind only once a value was added for it.
struct LivestockProductionTallies {
    Units units = Units::imperial;
    std::map<LivestockKind, double> milkThisMonthByKind{};
    std::map<LivestockKind, double> fleeceThisYearLbByKind{};
    std::map<LivestockKind, double> meatThisYearLbByKind{};
    std::map<FlockKind, double> poultryMeatThisYearLbByFlockKind{};
    // Kinds with an active animal; kinds of every flock, whatever its status.
    std::set<LivestockKind> kindsPresent{};
    std::set<FlockKind> flockKindsPresent{};
};

} // namespace vd
