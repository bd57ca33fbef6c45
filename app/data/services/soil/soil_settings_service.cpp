#include "data/services/soil/soil_settings_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/repositories/active_property_repository.h"

#include <cmath>

namespace vd {

std::optional<Property> SoilSettingsService::activeProperty() {
    // Read-only, so a query stream can follow it.
    const auto id = ActivePropertyRepository(m_db).resolveReadOnly();
    return id ? m_db.properties().findById(*id) : std::nullopt;
}

void SoilSettingsService::update(const QString& propertyId, const PropertySoilUpdate& change) {
    if (!change.clearWaterEc && change.waterEc && (!std::isfinite(*change.waterEc) || *change.waterEc < 0))
        throw InvalidDataException(QStringLiteral("Irrigation water EC cannot be negative."));
    m_db.transaction([&] {
        if (!m_db.properties().findById(propertyId))
            throw StateError(QStringLiteral("This place no longer exists; nothing was saved."));
        UserProfileRepository(m_db).updateProperty(propertyId, change);
    });
}

} // namespace vd
