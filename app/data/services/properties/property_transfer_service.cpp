/*
 * Moves records between places by one pattern: precheck decides inside the transaction, the
 * record's own row is rewritten, then whatever hangs on it follows. A result other than moved
 * returns before the first write. What else changes depends on the record: a planting loses its
 * plot and links, a plot takes its plantings along, and a hive's open stay is closed.
 * repointReminders comes last in each move, so open reminders end up at the same place as their
 * target.
 */
#include "data/services/properties/property_transfer_service.h"

#include "data/db/garden_database.h"
#include "data/enums.h"
#include "data/services/plot_links/plot_link_tombstones.h"
#include "data/tables/hives_table.h"
#include "data/tables/livestock_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/zones_table.h"
#include "platform/clock.h"

namespace vd {

namespace {
// SQL cannot bind a table name as a parameter, so the name is filled in by arg() while the id
// stays a bound value.
const QString kOwnerOf = QStringLiteral("SELECT property_id FROM \"%1\" WHERE id = ?");
}

PropertyMoveOutcome PropertyTransferService::precheck(const QString& table, const QString& id,
                                                      const QString& targetPropertyId) {
    // The destination is checked before the record, so when both are missing the answer is
    // destinationMissing.
    const auto place = m_db.properties().findById(targetPropertyId);
    if (!place)
        return PropertyMoveOutcome::destinationMissing;
    if (place->status != PropertyStatus::active)
        return PropertyMoveOutcome::destinationArchived;
    // The table name is one of the four fixed names of this file, never outside input.
    const auto owner = m_db.selectFirst(kOwnerOf.arg(table), {id});
    if (!owner)
        return PropertyMoveOutcome::recordMissing;
    const SqlValue current = owner->at(0);
    // An owner that is NULL holds no QString, so get_if gives a null pointer and the record counts
    // as movable. Only an exact match with the destination id stops the move as alreadyThere.
    if (const auto* text = std::get_if<QString>(&current); text && *text == targetPropertyId)
        return PropertyMoveOutcome::alreadyThere;
    return PropertyMoveOutcome::moved;
}

void PropertyTransferService::repointReminders(const QString& targetType, const QString& targetId,
                                               const QString& targetPropertyId, std::int64_t now) {
    // The time is bound in seconds since the epoch, hence the plain integer parameter. The status
    // filter leaves closed reminders with the place they were closed in.
    m_db.execute(QStringLiteral("UPDATE reminders SET property_id = ?, updated_at = ? "
                                "WHERE target_type = ? AND target_id = ? AND status IN (?, ?, ?)"),
                 {targetPropertyId, now, targetType, targetId, enumName(ReminderStatus::pending),
                  enumName(ReminderStatus::fired), enumName(ReminderStatus::snoozed)},
                 {{QStringLiteral("reminders"), UpdateKind::update}});
}

PropertyMoveOutcome PropertyTransferService::movePlanting(const QString& plantingId,
                                                          const QString& targetPropertyId) {
    // The clock is read once, before the transaction, so the planting and its reminders carry the
    // same update time.
    const QDateTime now = Clock::now();
    return m_db.transaction([&] {
        const auto outcome = precheck(QStringLiteral("plantings"), plantingId, targetPropertyId);
        if (outcome != PropertyMoveOutcome::moved)
            return outcome;
        PlantingsCompanion values;
        values.propertyId = targetPropertyId;
        // Assigning nullopt clears the column, whereas a field left unassigned keeps its stored
        // value. Plot and irrigation zone belong to the old place, so both are cleared and
        // needsPlacement marks the planting as waiting for a spot.
        values.zoneId = std::nullopt;
        values.irrigationZoneId = std::nullopt;
        values.needsPlacement = true;
        values.updatedAt = now;
        m_db.plantings().update(values, QStringLiteral("\"id\" = ?"), {plantingId});
        // Besides its own plot, a planting can be linked to others; those links would tie it to
        // plots of the place it has left. This runs in the same transaction, so a failure restores
        // them together with the row.
        deletePlotLinksWithTombstones(m_db, plantingId);
        repointReminders(enumName(EntityType::planting), plantingId, targetPropertyId,
                         now.toSecsSinceEpoch());
        return outcome;
    });
}

PropertyMoveOutcome PropertyTransferService::movePlot(const QString& plotId,
                                                      const QString& targetPropertyId) {
    const QDateTime now = Clock::now();
    return m_db.transaction([&] {
        const auto outcome = precheck(QStringLiteral("zones"), plotId, targetPropertyId);
        if (outcome != PropertyMoveOutcome::moved)
            return outcome;
        ZonesCompanion plot;
        plot.propertyId = targetPropertyId;
        plot.irrigationZoneId = std::nullopt;
        plot.updatedAt = now;
        m_db.zones().update(plot, QStringLiteral("\"id\" = ?"), {plotId});
        // The rows are loaded, not just updated in bulk, because their ids are needed below to
        // find each planting's reminders.
        const auto plantings = m_db.plantings().select(QStringLiteral("\"zone_id\" = ?"), {plotId});
        if (!plantings.empty()) {
            PlantingsCompanion moved;
            // zoneId is left unassigned on purpose: the plantings stay in this plot while both
            // change place.
            moved.propertyId = targetPropertyId;
            moved.updatedAt = now;
            m_db.plantings().update(moved, QStringLiteral("\"zone_id\" = ?"), {plotId});
        }
        // Reminders are keyed by target type and id, so those of the plantings are not covered by
        // the plot's own call below. A plot with three plantings makes four calls.
        for (const auto& planting : plantings)
            repointReminders(enumName(EntityType::planting), planting.id, targetPropertyId,
                             now.toSecsSinceEpoch());
        repointReminders(enumName(EntityType::zone), plotId, targetPropertyId, now.toSecsSinceEpoch());
        return outcome;
    });
}

PropertyMoveOutcome PropertyTransferService::moveHive(const QString& hiveId,
                                                      const QString& targetPropertyId) {
    const QDateTime now = Clock::now();
    return m_db.transaction([&] {
        const auto outcome = precheck(QStringLiteral("hives"), hiveId, targetPropertyId);
        if (outcome != PropertyMoveOutcome::moved)
            return outcome;
        HivesCompanion hive;
        hive.propertyId = targetPropertyId;
        // The plot stays behind at the old place, so the hive must not go on pointing to it.
        hive.zoneId = std::nullopt;
        hive.updatedAt = now;
        m_db.hives().update(hive, QStringLiteral("\"id\" = ?"), {hiveId});
        // The ended_at IS NULL condition closes only a stay that is still open; earlier stays keep
        // their recorded end. A hive with no open stay matches no row, which is not an error.
        m_db.execute(
            QStringLiteral(
                "UPDATE hive_location_periods SET ended_at = ? WHERE hive_id = ? AND ended_at IS NULL"),
            {now.toSecsSinceEpoch(), hiveId},
            {{QStringLiteral("hive_location_periods"), UpdateKind::update, QSet{hiveId}}});
        repointReminders(enumName(EntityType::hive), hiveId, targetPropertyId, now.toSecsSinceEpoch());
        return outcome;
    });
}

PropertyMoveOutcome PropertyTransferService::moveLivestock(const QString& animalId,
                                                           const QString& targetPropertyId) {
    const QDateTime now = Clock::now();
    return m_db.transaction([&] {
        const auto outcome = precheck(QStringLiteral("livestock"), animalId, targetPropertyId);
        if (outcome != PropertyMoveOutcome::moved)
            return outcome;
        LivestockCompanion animal;
        // No plot or irrigation zone is cleared here: an animal's move changes its place, its
        // update time and its open reminders.
        animal.propertyId = targetPropertyId;
        animal.updatedAt = now;
        m_db.livestock().update(animal, QStringLiteral("\"id\" = ?"), {animalId});
        repointReminders(enumName(EntityType::livestock), animalId, targetPropertyId, now.toSecsSinceEpoch());
        return outcome;
    });
}

} // namespace vd
