#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
struct WeatherAlert;

// Weather alerts of a property (with the legacy rows written before there were places).
class WeatherAlertRepository {
public:
    explicit WeatherAlertRepository(GardenDatabase& database)
        : m_db(database) {}

    // A missing property id means the active one.
    std::vector<WeatherAlert> forProperty(const std::optional<QString>& propertyId = std::nullopt);

private:
    GardenDatabase& m_db;
};

} // namespace vd
