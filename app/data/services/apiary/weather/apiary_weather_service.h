#pragma once

#include "data/services/apiary/public/harvest_curing_run_up.h"
#include "data/services/apiary/public/hive_weather_surface.h"
#include "data/services/apiary/weather/apiary_climate_service.h"

#include <QDateTime>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vd {

// The apiary weather readouts of a point from the climate figures: moisture (drought and the
// fortnight's rain against its normal), foraging (flyable days against the normal) and the rain
// run-up of a pull. Blocking, like the climate service; a figure that cannot be had is absent.
class ApiaryWeatherService : public HarvestCuringRules {
public:
    // The stored drought level of the active property; none without a record.
    using DroughtSource = std::function<std::optional<DroughtLevel>()>;

    ApiaryWeatherService(const ApiaryClimateService& climate, DroughtSource drought);

    std::optional<MoistureReadout> moisture(double latitude, double longitude) const;
    std::optional<ForagingReadout> foraging(double latitude, double longitude) const;
    std::optional<HarvestCuringRunUp> curingRunUp(const QDateTime& harvestedAt, double latitude,
                                                  double longitude) const;

    static ForagingReadout computeForagingReadout(const QDateTime& asOf,
                                                  const std::optional<ClimateNormals>& normals,
                                                  const std::vector<ForagingDay>& days);
    // The normal rain (inches) of the 14 days up to `date`, blending its month and the one before.
    static std::optional<double> trailing14dPrecipNormal(const std::map<int, double>& precip,
                                                         const QDate& date);
    // `recentMinsF` are daily minimum temperatures of the last weeks; `latitude` picks the season.
    static SeasonalNotes computeSeasonalNotes(const QDateTime& now, const std::optional<QDate>& firstFrost,
                                              const std::optional<MoistureReadout>& moisture,
                                              const std::vector<std::optional<double>>& recentMinsF,
                                              std::optional<double> latitude = std::nullopt);

private:
    const ApiaryClimateService& m_climate;
    DroughtSource m_drought;
};

} // namespace vd
