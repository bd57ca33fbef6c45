#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
struct Forecast;
struct ForecastsCompanion;

// Daily forecasts of a property (with the legacy rows written before there were places).
class ForecastRepository {
public:
    explicit ForecastRepository(GardenDatabase& database)
        : m_db(database) {}

    // The active property's forecasts.
    std::vector<Forecast> forActiveProperty();
    // Replaces a property's forecasts (and the legacy ones) with `rows`, stamped with that
    // property, in one transaction. A missing property id means the active one.
    void replace(const std::vector<ForecastsCompanion>& rows,
                 const std::optional<QString>& propertyId = std::nullopt);

private:
    GardenDatabase& m_db;
};

} // namespace vd
