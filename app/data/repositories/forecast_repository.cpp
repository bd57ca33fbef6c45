/*
 * Reads and replaces daily forecasts through the same ownedOrLegacy filter, so what a replace
 * deletes for a property is what a read for it would have returned.
 */
#include "data/repositories/forecast_repository.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/forecasts_table.h"

namespace vd {

std::vector<Forecast> ForecastRepository::forActiveProperty() {
    const auto filter = ActivePropertyRepository::ownedOrLegacy(
        QStringLiteral("\"property_id\""), ActivePropertyRepository(m_db).resolveReadOnly());
    return m_db.forecasts().select(filter.sql, filter.binds);
}

void ForecastRepository::replace(const std::vector<ForecastsCompanion>& rows,
                                 const std::optional<QString>& propertyId) {
    // Resolved once, so the rows deleted and the rows stamped go by the same property.
    const auto pid = propertyId ? propertyId : ActivePropertyRepository(m_db).resolveReadOnly();
    const auto filter = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), pid);
    m_db.transaction([&] {
        m_db.forecasts().deleteWhere(filter.sql, filter.binds);
        // Each row is copied because its property is overwritten, whatever it held. With no rows,
        // the old forecasts are just deleted.
        for (auto row : rows) {
            row.propertyId = pid;
            m_db.forecasts().insert(row);
        }
    });
}

} // namespace vd
