#pragma once

#include "data/services/apiary/public/hive_trends.h"

#include <QStringList>

namespace vd {

// The hover and accessible texts of the hive's mite, brood and temperament strips: one per
// inspection, its value and its date ("12 mites · Mar 5, 2025", "4/5 · Mar 5, 2025"); empty for an
// inspection without that value.
class HiveTrendLabels {
public:
    static QStringList mites(const HiveTrendSeries& series);
    static QStringList ratings(const std::vector<std::optional<std::int64_t>>& values,
                               const std::vector<QDateTime>& dates);
};

} // namespace vd
