#pragma once

#include <QDateTime>
#include <QString>

namespace vd {

class GardenDatabase;

inline constexpr qint64 kObservedYearSeconds = 365LL * 86400;

struct ObservedEventCounts {
    int total = 0;
    // Not before now minus 365 days.
    int recent = 0;
};

// One animal's events of one type, counted in one read.
ObservedEventCounts observedEventCounts(GardenDatabase& db, const QString& table, const QString& idColumn,
                                        const QString& id, const QString& eventType);
// Whole days from `since` to now; 0 when `since` lies ahead.
int observedDaysSince(const QDateTime& since);

} // namespace vd
