/*
 * Gathers from the database what the inherited planner needs to work out a refill plan.
 * computeForSetup loads the property, follows the unit key to a zone or planting, turns that into
 * an irrigation config and hands it to compute. The two refill readers serve one setup or a whole
 * property, and a value read by the second can be passed in to spare the single lookup.
 */
#include "data/services/irrigation/fertigation_advisor.h"

#include "data/db/garden_database.h"
#include "data/fertigation_unit_key.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"

namespace vd {

std::optional<QDateTime> FertigationAdvisor::lastRefillAt(GardenDatabase& db, const QString& setupId) {
    // Newest first with a limit of one row, so the front row is the latest refill.
    const auto rows = db.fertigationEvents().select(QStringLiteral("\"setup_id\" = ? AND \"type\" = ?"),
                                                    {setupId, enumName(FertigationEventType::refilled)},
                                                    QStringLiteral("\"occurred_at\" DESC"), 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front().occurredAt;
}

QHash<QString, QDateTime> FertigationAdvisor::lastRefillsAt(GardenDatabase& db, const QString& propertyId) {
    QHash<QString, QDateTime> out;
    // The inner join and the grouping leave out setups without a refill, so a missing id in the
    // result means no refill is recorded.
    for (const ResultRow& row : db.select(
             QStringLiteral("SELECT e.\"setup_id\", MAX(e.\"occurred_at\") FROM \"fertigation_events\" e "
                            "JOIN \"fertigation_setups\" s ON s.\"id\" = e.\"setup_id\" WHERE "
                            "s.\"property_id\" = ? AND e.\"type\" = ? GROUP BY e.\"setup_id\""),
             {propertyId, enumName(FertigationEventType::refilled)}))
        out.insert(Text::fromSql(row.at(0), "setup_id"), DateTime::fromSql(row.at(1), "occurred_at"));
    return out;
}

std::optional<FertigationRecommendation>
FertigationAdvisor::computeForSetup(GardenDatabase& db, const FertigationSetup& setup,
                                    const std::optional<QDateTime>& lastRefill) const {
    const auto property = db.properties().findById(setup.propertyId);
    if (!property)
        return std::nullopt;
    const auto key = FertigationUnitKey::parse(setup.attachedUnitKey);
    if (!key)
        return std::nullopt;
    // Stays empty for a key kind that neither branch handles, which the check below turns into no
    // plan.
    std::optional<IrrigationConfig> config;
    if (key->kind() == FertigationUnitKey::Kind::irrigationZone) {
        const auto zone = db.irrigationZones().findById(key->id());
        if (!zone || !zone->isEnabled)
            return std::nullopt;
        config = configFromIrrigationZone(*zone, *property);
    } else if (key->kind() == FertigationUnitKey::Kind::planting) {
        const auto planting = db.plantings().findById(key->id());
        if (!planting)
            return std::nullopt;
        config = resolveIrrigationConfig(*planting, *property);
    }
    if (!config)
        return std::nullopt;
    // If neither the argument nor the lookup has a refill, compute counts from the setup's
    // creation time.
    return compute(*config, setup, lastRefill ? lastRefill : lastRefillAt(db, setup.id));
}

} // namespace vd
