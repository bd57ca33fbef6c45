#pragma once

#include "data/services/apiary/public/hive_trends.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace vd {

class GardenDatabase;

// One hive's inspection history as the hive screens show it: the latest inspections with the
// verdict on them, the metric series and a roll-up by calendar year. Reads through `db`; holds
// nothing between calls.
class HiveInspectionTrendsService : public HiveTrendFigures {
public:
    explicit HiveInspectionTrendsService(GardenDatabase& db);

    HiveTrends forHive(const QString& hiveId, int limit);
    HiveYearlyRollup yearlyFor(const QString& hiveId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
