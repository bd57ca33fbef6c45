/*
 * Holds a snapshot of one property with its plots and irrigation zones, and answers from it how a
 * planting is watered. Both factories fill the same maps, one from lists already read and one from
 * the database; later queries touch only the maps, so changes stored afterwards are not seen.
 */
#include "data/services/irrigation/property_watering.h"

#include "data/db/garden_database.h"
#include "data/services/irrigation/soilless.h"

namespace vd {

PropertyWatering PropertyWatering::of(const Property& property, const std::map<QString, Zone>& plots,
                                      const std::vector<IrrigationZone>& irrigationZones) {
    PropertyWatering out;
    out.m_property = property;
    out.m_plots = plots;
    for (const IrrigationZone& zone : irrigationZones)
        out.m_irrigationZones.emplace(zone.id, zone);
    return out;
}

PropertyWatering PropertyWatering::read(GardenDatabase& db, const Property& property) {
    PropertyWatering out;
    out.m_property = property;
    const QString where = QStringLiteral("\"property_id\" = ?");
    for (Zone& plot : db.zones().select(where, {property.id}, QStringLiteral("rowid")))
        out.m_plots.emplace(plot.id, std::move(plot));
    for (IrrigationZone& zone : db.irrigationZones().select(where, {property.id}, QStringLiteral("rowid")))
        out.m_irrigationZones.emplace(zone.id, std::move(zone));
    return out;
}

std::optional<Zone> PropertyWatering::plotOf(const Planting& planting) const {
    if (!planting.zoneId)
        return std::nullopt;
    const auto found = m_plots.find(*planting.zoneId);
    return found == m_plots.end() ? std::nullopt : std::optional<Zone>(found->second);
}

// An explicit none is a set value and ends the search; only an unset type falls through. Once a
// zone is named, by the planting or its plot, the property's type is no longer consulted, even if
// that zone is unknown or has no type.
std::optional<IrrigationType> PropertyWatering::effectiveType(const Planting& planting) const {
    if (planting.irrigationType)
        return planting.irrigationType;
    std::optional<QString> zoneId = planting.irrigationZoneId;
    if (!zoneId)
        if (const auto plot = plotOf(planting))
            zoneId = plot->irrigationZoneId;
    if (!zoneId)
        return m_property.irrigationType;
    const auto zone = m_irrigationZones.find(*zoneId);
    return zone == m_irrigationZones.end() ? std::nullopt : zone->second.irrigationType;
}

bool PropertyWatering::isRainfed(const Planting& planting) const {
    const auto type = effectiveType(planting);
    // Tested before the soilless check, so a soilless planting watered by hand still counts as
    // rainfed.
    if (type == IrrigationType::handWater)
        return true;
    if (type && *type != IrrigationType::none)
        return false;
    return !isSoillessPlanting(planting, plotOf(planting));
}

} // namespace vd
