#include "data/services/fertilizer/planting_fertigation_queries.h"

#include "data/db/garden_database.h"
#include "data/fertigation_unit_key.h"
#include "data/services/irrigation/fertigation_advisor.h"
#include "data/services/irrigation/public/irrigation_config.h"
#include "data/services/irrigation/public/irrigation_unit.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/zones_table.h"

#include <map>

namespace vd {

std::optional<PlantingFertigation> PlantingFertigationQueries::forPlanting(const QString& plantingId) {
    const auto planting = m_db.plantings().findById(plantingId);
    if (!planting)
        return std::nullopt;
    // Only the planting's own plot decides its unit, so that is the one plot read.
    std::map<QString, Zone> plots;
    std::optional<Zone> plot;
    if (planting->zoneId)
        if ((plot = m_db.zones().findById(*planting->zoneId)))
            plots.emplace(plot->id, *plot);
    const std::optional<QString> propertyId = planting->propertyId ? planting->propertyId
                                              : plot               ? std::optional(plot->propertyId)
                                                                   : std::nullopt;
    if (!propertyId)
        return std::nullopt;
    const auto property = m_db.properties().findById(*propertyId);
    if (!property)
        return std::nullopt;
    const auto unitKey = unitKeyForPlanting(*planting, plots);
    if (!unitKey)
        return std::nullopt;
    const auto setups =
        m_db.fertigationSetups().select(QStringLiteral("\"attached_unit_key\" = ? AND \"is_enabled\" = 1"),
                                        {*unitKey}, QStringLiteral("\"created_at\" ASC, \"id\" ASC"), 1);
    if (setups.empty())
        return std::nullopt;
    const FertigationSetup& setup = setups.front();
    const auto key = FertigationUnitKey::parse(*unitKey);
    if (!key)
        return std::nullopt;
    std::optional<IrrigationConfig> config;
    if (key->kind() == FertigationUnitKey::Kind::irrigationZone) {
        // Whether the zone itself is switched on does not matter here: the set-up is.
        if (const auto zone = m_db.irrigationZones().findById(key->id()))
            config = configFromIrrigationZone(*zone, *property);
    } else if (key->kind() == FertigationUnitKey::Kind::planting) {
        config = resolveIrrigationConfig(*planting, *property);
    }
    if (!config)
        return std::nullopt;
    const auto rec =
        FertigationAdvisor().compute(*config, setup, FertigationAdvisor::lastRefillAt(m_db, setup.id));
    if (!rec)
        return std::nullopt;
    return PlantingFertigation{*rec, setup};
}

} // namespace vd
