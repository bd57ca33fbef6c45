#pragma once

#include "data/services/reports/public/livestock_production.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Reads only.
class LivestockProductionService {
public:
    explicit LivestockProductionService(GardenDatabase& db)
        : m_db(db) {}

    // The year runs from 1 January 00:00 to the next 1 January 00:00 (excluded) of the property's
    // calendar. A place limits the animals to its own and those of none; none means every place.
    // `herdRead`, when given, is told the animals as soon as they are read, before their events.
    LivestockProductionData
    build(int year, const std::optional<QString>& propertyId,
          const std::function<void(const std::vector<LivestockData>&)>& herdRead = {});

private:
    GardenDatabase& m_db;
};

} // namespace vd
