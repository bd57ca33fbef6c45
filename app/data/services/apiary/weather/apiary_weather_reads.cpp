/*
 * Lets a worker use the blocking weather services while the database stays with the data thread.
 * The closures built here wait on that thread for one database call at a time, and the requests
 * and sums between those calls run on the calling worker. Failures are settled at this border: a
 * cache failure is absorbed, while a drought failure is thrown for the weather service to catch.
 */
#include "data/services/apiary/weather/apiary_weather_reads.h"

#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/services/apiary/weather/apiary_weather_service.h"
#include "data/services/drought/drought_service.h"
#include "data/tables/drought_sync_state_table.h"

#include <stdexcept>

namespace vd {

// The cache lives in the database: each read and write is one call on the data thread, so the
// requests in between never hold the data thread up.
ClimateCache climateCacheOnDataThread(std::shared_ptr<GardenDatabase> db) {
    return {[db](const QString& key) {
                const auto answer = awaitData([db, key] { return CacheStore(*db).read(key); });
                // A failed read looks like a missing key to the caller, and a failed write below
                // is dropped.
                return answer.ok() ? answer.value() : std::nullopt;
            },
            [db](const QString& key, const nlohmann::ordered_json& value) {
                (void)awaitData([db, key, value] { CacheStore(*db).write(key, value); });
            }};
}

HiveWeatherSurface apiaryWeatherSurfaceAt(std::shared_ptr<GardenDatabase> db,
                                          const ApiaryClimateService& climate, double latitude,
                                          double longitude) {
    const ApiaryWeatherService weather(climate, [db]() -> std::optional<DroughtLevel> {
        const auto answer = awaitData([db] { return currentDroughtState(*db); });
        if (!answer.ok())
            throw std::runtime_error(answer.failure().message.toStdString());
        const auto& state = answer.value();
        // A record without a level counts the same as no record.
        if (!state || !state->droughtLevel)
            return std::nullopt;
        return DroughtLevelLabel::fromString(state->droughtLevel);
    });
    HiveWeatherSurface surface;
    surface.foraging = weather.foraging(latitude, longitude);
    surface.moisture = weather.moisture(latitude, longitude);
    return surface;
}

} // namespace vd
