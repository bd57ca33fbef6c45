/*
 * Matches each enabled set-up of the active property to the watering configuration of the unit it
 * is attached to, then asks the advisor how urgent the refill is. Configurations of irrigation
 * zones and of plantings go into one map first, so the loop over the set-ups needs no further unit
 * queries.
 */
#include "data/services/dashboard/fertigation_refills_service.h"

#include "data/db/garden_database.h"
#include "data/fertigation_unit_key.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/irrigation/fertigation_advisor.h"
#include "data/services/irrigation/public/irrigation_config.h"
#include "data/sql_filter.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"

#include <algorithm>
#include <map>

namespace vd {

std::vector<FertigationRefill> FertigationRefillsService::compute() {
    const auto propertyId = ActivePropertyRepository(m_db).resolveReadOnly();
    if (!propertyId)
        return {};
    const auto property = m_db.properties().findById(*propertyId);
    if (!property)
        return {};
    std::vector<FertigationSetup> setups;
    for (auto& setup : m_db.fertigationSetups().select(QStringLiteral("\"property_id\" = ?"), {*propertyId},
                                                       QStringLiteral("rowid")))
        if (setup.isEnabled)
            setups.push_back(std::move(setup));
    if (setups.empty())
        return {};

    // Keyed by the text form of the unit key, which is compared with a set-up's attachedUnitKey
    // below; a change of form on one side alone would silently drop set-ups.
    std::map<QString, IrrigationConfig> configs;
    for (const auto& zone :
         m_db.irrigationZones().select(QStringLiteral("\"property_id\" = ?"), {*propertyId}))
        if (zone.isEnabled)
            if (const auto config = configFromIrrigationZone(zone, *property))
                configs.emplace(FertigationUnitKey::forIrrigationZone(zone.id).toString(), *config);
    const SqlFilter owned =
        ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
    // The fixed conditions hold no placeholder, so the filter's binds can be passed alone; a new
    // one placed before them needs its value ahead of owned.binds.
    for (const auto& planting : m_db.plantings().select(
             QStringLiteral("\"status\" = 'active' AND \"irrigation_type\" IS NOT NULL AND "
                            "\"irrigation_type\" <> 'none' AND ") +
                 owned.sql,
             owned.binds))
        if (const auto config = resolveIrrigationConfig(planting, *property))
            configs.emplace(FertigationUnitKey::forPlanting(planting.id).toString(), *config);

    const FertigationAdvisor advisor;
    std::vector<FertigationRefill> due;
    for (const auto& setup : setups) {
        const auto config = configs.find(setup.attachedUnitKey);
        if (config == configs.end())
            continue;
        const auto rec =
            advisor.compute(config->second, setup, FertigationAdvisor::lastRefillAt(m_db, setup.id));
        if (rec && rec->urgency != FertigationUrgency::ok)
            due.push_back({*rec, setup});
    }
    // Stable, so equal urgency keeps rowid order: if only rows 2 and 3 of three are overdue, the
    // result is 2, 3, 1.
    std::stable_sort(due.begin(), due.end(), [](const FertigationRefill& a, const FertigationRefill& b) {
        return a.rec.urgency == FertigationUrgency::overdue && b.rec.urgency != FertigationUrgency::overdue;
    });
    return due;
}

} // namespace vd
