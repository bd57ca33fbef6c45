#include "data/services/apiary/public/apiary_weather_api.h"

#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/apiary_season.h"
#include "data/services/apiary/hive_queries.h"
#include "data/services/apiary/inspection_mutator.h"
#include "data/services/apiary/weather/apiary_weather_reads.h"
#include "data/services/apiary/weather/apiary_weather_service.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/drought/drought_service.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/properties_table.h"
#include "platform/clock.h"

namespace vd {

namespace {

template <class T> T weatherAnswer(Result<T> answer) {
    if (!answer.ok())
        throw std::runtime_error(answer.failure().message.toStdString());
    return std::move(answer).value();
}

} // namespace

ApiaryWeatherApi::ApiaryWeatherApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

namespace {

// The card for a place worked out on the data thread; runs on the caller's worker.
ApiaryWeatherCard weatherCardAt(std::shared_ptr<GardenDatabase> db, const ResolvedHiveLocation& place) {
    ApiaryWeatherCard card;
    if (place.noCoordinates || !place.latitude || !place.longitude) {
        card.surface.noCoordinates = true;
        return card;
    }
    const double lat = *place.latitude;
    const double lon = *place.longitude;
    const ApiaryClimateService climate(climateCacheOnDataThread(db));
    card.surface = apiaryWeatherSurfaceAt(db, climate, lat, lon);
    // The usual first fall frost and the last three weeks' minimums, newest first.
    std::optional<QDate> frost;
    if (const auto window = FrostDateService().resolveGrowingWindow(lat, lon))
        frost = window->close;
    std::vector<std::optional<double>> mins;
    if (const auto days = climate.seasonToDate(lat, lon))
        for (auto it = days->rbegin(); it != days->rend() && mins.size() < 21; ++it)
            mins.push_back(it->tempMinF);
    card.notes =
        ApiaryWeatherService::computeSeasonalNotes(Clock::now(), frost, card.surface.moisture, mins, lat);
    return card;
}

} // namespace

QFuture<Result<ApiaryWeatherCard>> ApiaryWeatherApi::weatherCard(std::optional<QString> propertyId) const {
    return onWorker([db = m_db, propertyId] {
        const ResolvedHiveLocation place = weatherAnswer(awaitData([db, propertyId] {
            HiveQueries queries(*db);
            // Where the first hive of the list stands, without reading the others.
            if (const auto first = queries.firstActiveHive(propertyId))
                return queries.resolveLocation(first->id, Clock::now(), propertyId);
            ResolvedHiveLocation home{.label = QStringLiteral("home")};
            if (propertyId)
                if (const auto property = db->properties().findById(*propertyId)) {
                    home.latitude = property->latitude;
                    home.longitude = property->longitude;
                }
            return home;
        }));
        return weatherCardAt(db, place);
    });
}

namespace {

// Where the hive stands now, looked up on the data thread; runs on the caller's worker.
ResolvedHiveLocation hivePlaceNow(std::shared_ptr<GardenDatabase> db, const QString& hiveId) {
    return weatherAnswer(awaitData([db, hiveId] {
        const auto hive = db->hives().findById(hiveId);
        if (!hive)
            return ResolvedHiveLocation{.noCoordinates = true};
        return HiveQueries(*db).resolveLocation(hiveId, Clock::now(), hive->propertyId);
    }));
}

} // namespace

QFuture<Result<ApiaryWeatherCard>> ApiaryWeatherApi::hiveWeatherCard(QString hiveId) const {
    return onWorker([db = m_db, hiveId] { return weatherCardAt(db, hivePlaceNow(db, hiveId)); });
}

QFuture<Result<HiveClimate>> ApiaryWeatherApi::hiveClimate(QString hiveId) const {
    return onWorker([db = m_db, hiveId] {
        HiveClimate climate{.place = hivePlaceNow(db, hiveId)};
        const ResolvedHiveLocation& place = climate.place;
        if (place.noCoordinates || !place.latitude || !place.longitude)
            return climate;
        const ApiaryClimateService service(climateCacheOnDataThread(db));
        if (const auto normals = service.normals(*place.latitude, *place.longitude))
            climate.flyable = normals->flyable;
        if (const auto window = FrostDateService().resolveGrowingWindow(*place.latitude, *place.longitude))
            climate.growingSeasonClose = window->close;
        return climate;
    });
}

QFuture<Result<std::vector<TemperamentBiasFactor>>>
ApiaryWeatherApi::temperamentBias(QString hiveId, QDateTime at, std::optional<QString> snapshotJson) const {
    return onWorker([db = m_db, hiveId, at, snapshotJson] {
        struct Found {
            TemperamentConditions conditions;
            ResolvedHiveLocation place;
        };
        const Found found = weatherAnswer(awaitData([db, hiveId, at, snapshotJson] {
            TemperamentConditions conditions = HiveSeasonalInputs::snapshotConditions(snapshotJson);
            const auto hive = db->hives().selectOne(QStringLiteral("\"id\" = ?"), {hiveId});
            if (!conditions.tempF && !conditions.windMph)
                conditions = HiveSeasonalInputs::snapshotConditions(
                    InspectionMutator::weatherSnapshot(*db, hive ? hive->propertyId : std::nullopt, at));
            ResolvedHiveLocation place{.noCoordinates = true};
            if (hive)
                place = HiveQueries(*db).resolveLocation(hiveId, at, hive->propertyId);
            return Found{conditions, place};
        }));
        TemperamentConditions conditions = found.conditions;
        if (found.place.latitude && found.place.longitude && !found.place.noCoordinates) {
            const double lat = *found.place.latitude;
            const double lon = *found.place.longitude;
            const ApiaryClimateService climate(climateCacheOnDataThread(db));
            if (const auto day = climate.dayWeather(at, lat, lon)) {
                if (!conditions.tempF)
                    conditions.tempF = day->tempF;
                if (!conditions.windMph)
                    conditions.windMph = day->windMph;
                conditions.pressureTrend = day->pTrend;
                conditions.overcast = day->overcast;
            }
            // Summer by the season rule: June to September north, December to March south.
            if (ApiarySeason::inSummerDearthMonths(asPropertyTime(at).date(), lat)) {
                const auto rain = climate.precipInWindow(at.addSecs(-14 * 86'400), at, lat, lon);
                const auto normals = climate.normals(lat, lon);
                const auto normal = ApiaryWeatherService::trailing14dPrecipNormal(
                    normals ? normals->precip : std::map<int, double>{}, asPropertyTime(at).date());
                conditions.dearth = HiveSeasonalInputs::nectarDearth(at, lat, rain, normal);
            }
        }
        return HiveSeasonalInputs::temperamentBiasFactors(at, conditions);
    });
}

QFuture<Result<std::optional<HarvestCuringRunUp>>> ApiaryWeatherApi::curingRunUp(QString hiveId,
                                                                                 QDateTime at) const {
    return onWorker([db = m_db, hiveId, at]() -> std::optional<HarvestCuringRunUp> {
        const ResolvedHiveLocation place = weatherAnswer(awaitData([db, hiveId, at] {
            HiveQueries queries(*db);
            std::optional<Hive> hive;
            if (!hiveId.isEmpty())
                hive = db->hives().findById(hiveId);
            else if (const auto active = queries.activeHives(std::nullopt); !active.empty())
                hive = active.front();
            if (!hive)
                return ResolvedHiveLocation{.noCoordinates = true};
            return queries.resolveLocation(hive->id, at, hive->propertyId);
        }));
        if (place.noCoordinates || !place.latitude || !place.longitude)
            return std::nullopt;
        const ApiaryClimateService climate(climateCacheOnDataThread(db));
        const ApiaryWeatherService weather(climate, [] { return std::optional<DroughtLevel>(); });
        return weather.curingRunUp(at, *place.latitude, *place.longitude);
    });
}

} // namespace vd
