#include "data/repositories/weather_alert_repository.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/weather_alerts_table.h"

namespace vd {

std::vector<WeatherAlert> WeatherAlertRepository::forProperty(const std::optional<QString>& propertyId) {
    const auto filter = ActivePropertyRepository::ownedOrLegacy(
        QStringLiteral("\"property_id\""),
        propertyId ? propertyId : ActivePropertyRepository(m_db).resolveReadOnly());
    return m_db.weatherAlerts().select(filter.sql, filter.binds);
}

} // namespace vd
