/*
 * Counts the local midnights between two moments and holds that count against a limit.
 */
#include "data/services/apiary/inspection_staleness.h"

#include <algorithm>

namespace vd {

int InspectionStaleness::daysSince(const QDateTime& lastInspectedAt, const QDateTime& now) {
    const qint64 days = lastInspectedAt.toLocalTime().date().daysTo(now.toLocalTime().date());
    // A last inspection dated later than now gives a negative count, which becomes 0.
    return static_cast<int>(std::max<qint64>(0, days));
}

bool InspectionStaleness::isOverdue(const QDateTime& lastInspectedAt, const QDateTime& now, int staleDays) {
    return daysSince(lastInspectedAt, now) > staleDays;
}

} // namespace vd
