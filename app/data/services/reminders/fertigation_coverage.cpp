#include "data/services/reminders/fertigation_coverage.h"

#include "data/db/garden_database.h"
#include "data/fertigation_unit_key.h"
#include "data/services/irrigation/fertigation_advisor.h"
#include "data/services/irrigation/public/irrigation_config.h"
#include "data/services/irrigation/public/irrigation_unit.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/properties_table.h"

namespace vd {

QSet<QString> FertigationCoverage::keysFeeding(const Planting& planting,
                                               const std::map<QString, Zone>& plotsById,
                                               const QStringList& plotIds) {
    QSet<QString> keys{FertigationUnitKey::forPlanting(planting.id).toString()};
    if (const auto unit = unitKeyForPlanting(planting, plotsById))
        keys.insert(*unit);
    for (const QString& plot : plotIds)
        keys.insert(FertigationUnitKey(FertigationUnitKey::Kind::zone, plot).toString());
    return keys;
}

QHash<QString, QStringList> FertigationCoverage::plotsOfPlantings(GardenDatabase& db,
                                                                  const std::vector<Planting>& plantings) {
    QHash<QString, QStringList> out;
    for (const Planting& p : plantings)
        if (p.zoneId)
            out[p.id] << *p.zoneId;
    for (const ResultRow& row : db.select(QStringLiteral("SELECT planting_id, zone_id FROM planting_zones")))
        out[row.text(QStringLiteral("planting_id"))] << row.text(QStringLiteral("zone_id"));
    return out;
}

FertigationCoverage FertigationCoverage::read(GardenDatabase& db,
                                              const std::optional<QString>& activePropertyId,
                                              const std::vector<Planting>& plantings,
                                              const std::map<QString, Zone>& plotsById) {
    return read(db, activePropertyId, plantings, plotsById, Reads{});
}

FertigationCoverage FertigationCoverage::read(GardenDatabase& db,
                                              const std::optional<QString>& activePropertyId,
                                              const std::vector<Planting>& plantings,
                                              const std::map<QString, Zone>& plotsById, const Reads& reads) {
    FertigationCoverage out;
    if (!activePropertyId || plantings.empty())
        return out;
    std::vector<FertigationSetup> ownSetups;
    if (!reads.setups)
        ownSetups =
            db.fertigationSetups().select(QStringLiteral("\"property_id\" = ? AND \"is_enabled\" = 1"),
                                          {*activePropertyId}, QStringLiteral("rowid"));
    const std::vector<FertigationSetup>& setups = reads.setups ? *reads.setups : ownSetups;
    if (setups.empty())
        return out;

    // The plantings under each unit key, once, for every set-up to look up.
    QHash<QString, QStringList> ownPlots;
    if (!reads.plotsOf)
        ownPlots = plotsOfPlantings(db, plantings);
    const QHash<QString, QStringList>& plotsOf = reads.plotsOf ? *reads.plotsOf : ownPlots;
    // Only the keys some set-up is attached to are filed: a garden has many plantings and few
    // injectors. A set-up on one planting or one plot is matched by its id, without writing out
    // every planting's keys; one whose text is not a key as written here matches none of them.
    QSet<QString> attached, onPlantings, onPlots;
    for (const FertigationSetup& setup : setups) {
        attached.insert(setup.attachedUnitKey);
        const auto key = FertigationUnitKey::parse(setup.attachedUnitKey);
        if (!key || key->toString() != setup.attachedUnitKey)
            continue;
        if (key->kind() == FertigationUnitKey::Kind::planting)
            onPlantings.insert(key->id());
        else if (key->kind() == FertigationUnitKey::Kind::zone)
            onPlots.insert(key->id());
    }
    QHash<QString, std::vector<std::size_t>> plantingsUnder;
    for (std::size_t i = 0; i < plantings.size(); ++i) {
        const Planting& planting = plantings[i];
        if (onPlantings.contains(planting.id))
            plantingsUnder[FertigationUnitKey::forPlanting(planting.id).toString()].push_back(i);
        if (const auto unit = unitKeyForPlanting(planting, plotsById); unit && attached.contains(*unit))
            plantingsUnder[*unit].push_back(i);
        if (onPlots.isEmpty())
            continue;
        if (const auto plots = plotsOf.constFind(planting.id); plots != plotsOf.constEnd())
            for (const QString& plot : *plots)
                if (onPlots.contains(plot))
                    plantingsUnder[FertigationUnitKey(FertigationUnitKey::Kind::zone, plot).toString()]
                        .push_back(i);
    }

    // What each set-up's plan stands on, read once for them all.
    const std::optional<Property> property =
        reads.property && *reads.property && (*reads.property)->id == *activePropertyId
            ? *reads.property
            : db.properties().findById(*activePropertyId);
    QHash<QString, QDateTime> ownRefills;
    if (!reads.refills)
        ownRefills = FertigationAdvisor::lastRefillsAt(db, *activePropertyId);
    const QHash<QString, QDateTime>& refills = reads.refills ? *reads.refills : ownRefills;
    // The property's zones as the run has them; a set-up on any other zone finds it by id.
    QHash<QString, IrrigationZone> irrigationZones;
    if (reads.zones)
        for (const IrrigationZone& zone : *reads.zones)
            irrigationZones.insert(zone.id, zone);
    else
        for (IrrigationZone& zone : db.irrigationZones().select())
            irrigationZones.insert(zone.id, std::move(zone));
    const auto zoneOf = [&](const QString& id) -> std::optional<IrrigationZone> {
        if (const auto it = irrigationZones.constFind(id); it != irrigationZones.constEnd())
            return *it;
        return reads.zones ? db.irrigationZones().findById(id) : std::nullopt;
    };
    const FertigationAdvisor advisor;
    const auto planOf = [&](const FertigationSetup& setup) -> std::optional<FertigationRecommendation> {
        const auto key = FertigationUnitKey::parse(setup.attachedUnitKey);
        if (!property || !key || key->kind() != FertigationUnitKey::Kind::irrigationZone)
            return advisor.computeForSetup(db, setup);
        const auto zone = zoneOf(key->id());
        if (!zone || !zone->isEnabled)
            return std::nullopt;
        const auto config = configFromIrrigationZone(*zone, *property);
        if (!config)
            return std::nullopt;
        const auto refill = refills.constFind(setup.id);
        return advisor.compute(
            *config, setup, refill == refills.constEnd() ? std::nullopt : std::optional<QDateTime>(*refill));
    };
    for (const FertigationSetup& setup : setups) {
        const auto plan = planOf(setup);
        const bool working = !plan || plan->urgency != FertigationUrgency::overdue;
        const auto key = FertigationUnitKey::parse(setup.attachedUnitKey);
        if (!key)
            continue;
        QSet<QString>& into = working ? out.m_fresh : out.m_stale;
        if (key->kind() == FertigationUnitKey::Kind::property) {
            for (const Planting& p : plantings)
                into.insert(p.id);
        } else if (const auto fed = plantingsUnder.constFind(setup.attachedUnitKey);
                   fed != plantingsUnder.constEnd()) {
            for (std::size_t i : *fed)
                into.insert(plantings[i].id);
        }
    }
    out.m_stale.subtract(out.m_fresh);
    return out;
}

} // namespace vd
