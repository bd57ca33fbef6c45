#pragma once

#include "data/services/apiary/public/feed_rollup.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// The beekeeping winters feedings count toward, by the apiary season rule.
struct FeedingWinters {
    // The winter holding the moment, on the property's calendar.
    static int winterStartYearFor(const QDateTime& at, std::optional<double> latitude);
    // 2024 -> "2024–25", 2099 -> "2099–00".
    static QString winterLabel(int winterStartYear);
    // The winters of these feedings, newest first.
    static std::vector<WinterFeed> groupByWinter(const std::vector<HiveEvent>& fedEvents,
                                                 std::optional<double> latitude);
};

} // namespace vd
