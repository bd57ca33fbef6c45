#pragma once

#include "data/api/result.h"
#include "data/services/apiary/public/harvest_curing_run_up.h"
#include "data/services/apiary/public/hive_seasonal_inputs.h"
#include "data/services/apiary/public/hive_weather_surface.h"
#include "data/services/apiary/public/resolved_hive_location.h"
#include "data/services/apiary/public/winter_readiness.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// What the hive list's weather card shows.
struct ApiaryWeatherCard {
    HiveWeatherSurface surface{};
    SeasonalNotes notes{};
    friend bool operator==(const ApiaryWeatherCard&, const ApiaryWeatherCard&) = default;
};

// The climate where a hive stands now, as its seasonal verdicts weigh it.
struct HiveClimate {
    ResolvedHiveLocation place{};
    // Normal flyable days by month; none when they could not be had.
    std::optional<FlyableNormals> flyable{};
    // This year's usual close of the growing season; none when unknown.
    std::optional<QDate> growingSeasonClose{};
    friend bool operator==(const HiveClimate&, const HiveClimate&) = default;
};

// The apiary's weather: the hive list's card and the temperament note's conditions. The
// Open-Meteo requests run on a worker of their own (bounded by the client's limits), the cache and
// the records on the data thread; a figure that cannot be fetched is the cached one or absent.
class ApiaryWeatherApi {
public:
    explicit ApiaryWeatherApi(std::shared_ptr<GardenDatabase> db);

    // For the place of the first active hive by name, else the property's own coordinates.
    QFuture<Result<ApiaryWeatherCard>> weatherCard(std::optional<QString> propertyId) const;
    // For where the hive stands now.
    QFuture<Result<ApiaryWeatherCard>> hiveWeatherCard(QString hiveId) const;
    // The climate normals and the growing season's close where the hive stands now; what cannot be
    // fetched is the cached figure or absent.
    QFuture<Result<HiveClimate>> hiveClimate(QString hiveId) const;
    // The inspection's snapshot first, then the day's weather and, in the summer months, a dearth.
    QFuture<Result<std::vector<TemperamentBiasFactor>>>
    temperamentBias(QString hiveId, QDateTime at, std::optional<QString> snapshotJson) const;
    // The rain of the fortnight before a pull at the hive's place (the first active hive's for an
    // apiary-level pull); none when it cannot be had, offline among others.
    QFuture<Result<std::optional<HarvestCuringRunUp>>> curingRunUp(QString hiveId, QDateTime at) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
