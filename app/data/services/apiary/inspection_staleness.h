#pragma once

#include <QDateTime>

namespace vd {

// When a hive's last inspection counts as overdue: one rule for the attention chip, the trends
// card and the varroa report. Days are calendar days on the device's calendar, so a day with a
// clock change still counts as one and an inspection late yesterday is a day old this morning.
class InspectionStaleness {
public:
    // Whole days from the local date of `lastInspectedAt` to the local date of `now`; never below 0.
    static int daysSince(const QDateTime& lastInspectedAt, const QDateTime& now);
    // Overdue once more than `staleDays` days have passed: at exactly `staleDays` it is not yet.
    static bool isOverdue(const QDateTime& lastInspectedAt, const QDateTime& now, int staleDays);
};

} // namespace vd
