#pragma once

#include "data/enums.h"
#include "data/services/irrigation/public/irrigation_zone_members.h"
#include "data/services/irrigation/public/irrigation_zone_rules.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/properties_table.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The reads of the irrigation settings and the zone editor. Every list is the active property's:
// a household with several places edits the place it is working in.
class IrrigationZoneService : public IrrigationZoneRules {
public:
    explicit IrrigationZoneService(GardenDatabase& db)
        : m_db(db) {}

    std::optional<Property> activeProperty();
    Units units();
    // Oldest first.
    std::vector<IrrigationZone> zonesOf(const QString& propertyId);
    std::optional<IrrigationZone> zone(const QString& id);
    IrrigationZoneMembers members(const QString& zoneId);

    // The property's plots in stored order.
    std::vector<PickerItem> plotItems(const QString& propertyId);
    // The property's active plantings outside any plot, by label ignoring case.
    std::vector<PickerItem> standalonePlantItems(const QString& propertyId);
    // Plot areas plus a standard patch per standalone plant; none when that is not above 0.
    std::optional<double> coverageEstimateSqft(const std::vector<QString>& plotIds, int plantCount);
    std::optional<QDateTime> lastRefillAt(const QString& setupId);
    // The crop uses of the zone's active plantings as saved (on its plots or assigned to it), in
    // the order first met.
    std::vector<PlantUse> cropCategories(const QString& zoneId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
