/*
 * Selects stored alerts through the shared ownership filter and leaves the ordering to SQL, so
 * callers get rows sorted by expiry without sorting again.
 */
#include "data/services/weather/weather_alert_queries.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"

namespace vd {

std::vector<WeatherAlert> WeatherAlertQueries::byExpiry(const std::optional<QString>& propertyId) const {
    const SqlFilter filter =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    return m_db.weatherAlerts().select(filter.sql, filter.binds, QStringLiteral("\"expires_at\" ASC"));
}

} // namespace vd
