#pragma once

#include "data/services/apiary/public/feeding_winters.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// A hive's feedings (its `fed` events) rolled up by winter or over a period. Each call reads the
// hive's feedings once and filters them in memory.
class FeedingRollupService : public FeedingWinters {
public:
    explicit FeedingRollupService(GardenDatabase& db)
        : m_db(db) {}

    FeedRollup forHiveWinter(const QString& hiveId, int winterStartYear, std::optional<double> latitude);
    // From `start` (included) to `end` (excluded).
    FeedRollup forHiveRange(const QString& hiveId, const QDateTime& start, const QDateTime& end);
    // Winters with a feeding, newest first.
    std::vector<WinterFeed> winterHistory(const QString& hiveId, std::optional<double> latitude);

private:
    std::vector<HiveEvent> fedEvents(const QString& hiveId);

    GardenDatabase& m_db;
};

} // namespace vd
