#pragma once

#include "data/services/reports/public/livestock_production.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// Reads only.
class LivestockProductionService {
public:
    explicit LivestockProductionService(GardenDatabase& db)
        : m_db(db) {}

    // The year runs from 1 January 00:00 to the next 1 January 00:00 (excluded) of the property's
    // calendar. A place limits the animals to its own and those of none; none means every place.
    LivestockProductionData build(int year, const std::optional<QString>& propertyId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
