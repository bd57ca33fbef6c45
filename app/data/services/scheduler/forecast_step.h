#pragma once

#include "data/enums.h"
#include "data/services/weather/public/daily_forecast.h"
#include "data/services/weather/public/et_precip_day.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
enum class WeatherRegion;

// The periodic cycle's forecast steps: inside the US boxes the National Weather Service's days;
// elsewhere, or when that service fails or gives no day, the Open-Meteo daily series (today and
// the next 6 days). What a service gives replaces the property's stored forecasts, with its source.
// Guarded and bounded by each client's limits: a service that cannot be reached is printed and the
// fallback runs. Blocking; the cycle's worker thread runs it.
class ForecastStep {
public:
    explicit ForecastStep(GardenDatabase& db)
        : m_db(db) {}

    // The forecast list the rule engine gets: the stored days, or none when no service answered.
    std::vector<DailyForecast> run(double latitude, double longitude, WeatherRegion region,
                                   const std::optional<QString>& propertyId);

    // An Open-Meteo day as a forecast day: the date, low, high and rain, no chance or summary.
    static DailyForecast fromSeriesDay(const EtPrecipDay& day);

private:
    void store(const std::vector<DailyForecast>& days, ForecastSource source,
               const std::optional<QString>& propertyId);

    GardenDatabase& m_db;
};

} // namespace vd
