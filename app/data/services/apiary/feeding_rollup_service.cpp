#include "data/services/apiary/feeding_rollup_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/apiary_season.h"

#include <functional>
#include <map>

namespace vd {

int FeedingWinters::winterStartYearFor(const QDateTime& at, std::optional<double> latitude) {
    return ApiarySeason::winterStartYearFor(asPropertyTime(at).date(), latitude);
}

QString FeedingWinters::winterLabel(int winterStartYear) {
    return QString::number(winterStartYear) + QChar(0x2013) + QString::number(winterStartYear + 1).mid(2);
}

std::vector<HiveEvent> FeedingRollupService::fedEvents(const QString& hiveId) {
    return m_db.hiveEvents().select(QStringLiteral("\"hive_id\" = ? AND \"event_type\" = ?"),
                                    {hiveId, enumName(HiveEventType::fed)});
}

FeedRollup FeedingRollupService::forHiveWinter(const QString& hiveId, int winterStartYear,
                                               std::optional<double> latitude) {
    FeedRollup out;
    for (const HiveEvent& e : fedEvents(hiveId))
        if (winterStartYearFor(e.occurredAt, latitude) == winterStartYear)
            out.add(e);
    return out;
}

FeedRollup FeedingRollupService::forHiveRange(const QString& hiveId, const QDateTime& start,
                                              const QDateTime& end) {
    FeedRollup out;
    for (const HiveEvent& e : fedEvents(hiveId))
        if (e.occurredAt >= start && e.occurredAt < end)
            out.add(e);
    return out;
}

std::vector<WinterFeed> FeedingRollupService::winterHistory(const QString& hiveId,
                                                            std::optional<double> latitude) {
    return groupByWinter(fedEvents(hiveId), latitude);
}

std::vector<WinterFeed> FeedingWinters::groupByWinter(const std::vector<HiveEvent>& fedEvents,
                                                      std::optional<double> latitude) {
    std::map<int, FeedRollup, std::greater<>> byWinter;
    for (const HiveEvent& e : fedEvents)
        if (e.eventType == HiveEventType::fed)
            byWinter[winterStartYearFor(e.occurredAt, latitude)].add(e);
    std::vector<WinterFeed> out;
    out.reserve(byWinter.size());
    for (const auto& [year, rollup] : byWinter)
        out.push_back({year, rollup});
    return out;
}

} // namespace vd
