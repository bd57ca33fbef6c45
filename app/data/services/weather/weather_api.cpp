/*
 * Ties alert reads to a stream that reruns on table changes, and sends the blocking manual syncs
 * to a worker.
 */
#include "data/services/weather/public/weather_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/services/weather/weather_alert_queries.h"

namespace vd {

WeatherApi::WeatherApi(std::shared_ptr<GardenDatabase> db, ManualSyncs manualSyncs)
    : m_db(std::move(db))
    , m_manualSyncs(std::move(manualSyncs)) {}

std::shared_ptr<QueryStream<std::vector<WeatherAlert>>>
WeatherApi::watchAlerts(std::optional<QString> propertyId, AlertShape shape) const {
    // Captures the shared database pointer, not `this`, so the query can outlive this object.
    return m_db->watch<std::vector<WeatherAlert>>(
        {QStringLiteral("weather_alerts")}, [db = m_db, propertyId, shape] {
            auto alerts = WeatherAlertQueries(*db).byExpiry(propertyId);
            return shape ? shape(std::move(alerts)) : alerts;
        });
}

QFuture<Result<ManualWeatherSyncsReport>> WeatherApi::runManualSyncs() const {
    // The job owns copies of both members for the same reason.
    return onWorker([db = m_db, syncs = m_manualSyncs] { return syncs(*db); });
}

} // namespace vd
