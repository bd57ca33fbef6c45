#pragma once

#include "data/tables/hive_location_periods_table.h"

#include <vector>

namespace vd {

// Which of a hive's stays away the location section lists: an open stay, or one that ended on
// another calendar day than it began (a move undone at once is not shown).
class HiveStays {
public:
    static constexpr int kShownStays = 4;

    static bool isReal(const HiveLocationPeriod& stay);
    // The real stays of `newestFirst`, at most `limit`, in its order.
    static std::vector<HiveLocationPeriod> shown(const std::vector<HiveLocationPeriod>& newestFirst,
                                                 int limit = kShownStays);
    static bool anyOpen(const std::vector<HiveLocationPeriod>& stays);
};

} // namespace vd
