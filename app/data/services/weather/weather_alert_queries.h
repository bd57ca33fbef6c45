#pragma once

#include "data/tables/weather_alerts_table.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The stored weather alerts as the dashboard reads them.
class WeatherAlertQueries {
public:
    explicit WeatherAlertQueries(GardenDatabase& database)
        : m_db(database) {}

    // The property's alerts and those stored without one, soonest expiry first; expired ones
    // included (the caller knows the time).
    std::vector<WeatherAlert> byExpiry(const std::optional<QString>& propertyId) const;

private:
    GardenDatabase& m_db;
};

} // namespace vd
