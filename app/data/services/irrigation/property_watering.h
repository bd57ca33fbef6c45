#pragma once

#include "data/enums.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/zones_table.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// How the plants of one property are watered: the property's plots and irrigation zones by id,
// read once for a pass over its plantings.
class PropertyWatering {
public:
    static PropertyWatering read(GardenDatabase& db, const Property& property);
    // The same from the property's plots and irrigation zones, read already.
    static PropertyWatering of(const Property& property, const std::map<QString, Zone>& plots,
                               const std::vector<IrrigationZone>& irrigationZones);

    // The planting's own type, else that of the zone it names or else its plot's zone; with no
    // zone named, the property's. A zone of another property gives none.
    std::optional<IrrigationType> effectiveType(const Planting& planting) const;
    // No system waters it: the effective type is unset, none or by hand. A soilless planting
    // with no watering method is left out: a water balance of soil and rain says nothing of it.
    bool isRainfed(const Planting& planting) const;
    std::optional<Zone> plotOf(const Planting& planting) const;

    const Property& property() const { return m_property; }
    const std::map<QString, Zone>& plots() const { return m_plots; }
    const std::map<QString, IrrigationZone>& irrigationZones() const { return m_irrigationZones; }

private:
    Property m_property;
    std::map<QString, Zone> m_plots;
    std::map<QString, IrrigationZone> m_irrigationZones;
};

} // namespace vd
