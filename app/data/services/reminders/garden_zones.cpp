#include "data/services/reminders/garden_zones.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/properties_table.h"

namespace vd {

GardenZones::GardenZones(GardenDatabase& database)
    : m_fallback(PropertyTimeZone::zone().value_or(QTimeZone::systemTimeZone())) {
    for (const auto& property :
         database.properties().select(QStringLiteral("\"time_zone_name\" IS NOT NULL"))) {
        const QTimeZone zone(property.timeZoneName->toUtf8());
        if (zone.isValid())
            m_zones.insert(property.id, zone);
    }
}

QTimeZone GardenZones::of(const std::optional<QString>& propertyId) const {
    if (propertyId)
        if (const auto found = m_zones.constFind(*propertyId); found != m_zones.constEnd())
            return *found;
    return m_fallback;
}

} // namespace vd
