/*
 * Stores a planting's target band and solution log, and closes the reminders a new entry answers.
 * A reminder is found only by comparing its whole notes text with a key built from the planting
 * id, so whatever creates reminders must build the same keys. The log entry and the reminder
 * update share one transaction, while the live log simply reruns the plain query when its table
 * changes.
 */
#include "data/services/hydroponics/hydro_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/tombstone_repository.h"
#include "data/tables/plantings_table.h"
#include "data/tables/reminders_table.h"
#include "platform/clock.h"

#include <QUuid>

namespace vd {

namespace {

// Names the table both for the watch and for the tombstone, so it must match the real table name.
const QString kLogsTable = QStringLiteral("hydro_solution_logs");

std::optional<QString> trimmedOrNone(const QString& text) {
    const QString t = text.trimmed();
    // Blank notes become null, so readers need not tell an empty text from a missing one.
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

} // namespace

// For planting "p1" this gives "hydro:check:p1". Changing the prefix would leave reminders already
// stored under the old key unmatched.
QString HydroService::checkReminderKey(const QString& plantingId) {
    return QStringLiteral("hydro:check:") + plantingId;
}

QString HydroService::fullChangeReminderKey(const QString& plantingId) {
    return QStringLiteral("hydro:fullchange:") + plantingId;
}

std::shared_ptr<QueryStream<std::vector<HydroSolutionLog>>>
HydroService::watchLogs(const QString& plantingId) {
    // The query runs again after this call has returned, so the lambda copies the id and builds a
    // service on the database it is given instead of capturing this.
    return m_db.watch<std::vector<HydroSolutionLog>>(
        {kLogsTable}, [plantingId](GardenDatabase& db) { return HydroService(db).logs(plantingId); });
}

std::vector<HydroSolutionLog> HydroService::logs(const QString& plantingId) {
    return m_db.hydroSolutionLogs().select(QStringLiteral("\"planting_id\" = ?"), {plantingId},
                                           QStringLiteral("\"logged_at\" DESC"));
}

bool HydroService::setTargets(const QString& plantingId, const HydroTargetBand& band) {
    return m_db.transaction([&] {
        // The count of updated rows becomes the result, so an unknown id gives false.
        return m_db.plantings().update(PlantingsCompanion{.targetEcMin = band.ecMin,
                                                          .targetEcMax = band.ecMax,
                                                          .targetPhMin = band.phMin,
                                                          .targetPhMax = band.phMax,
                                                          .updatedAt = Clock::now()},
                                       QStringLiteral("\"id\" = ?"), {plantingId}) > 0;
    });
}

QString HydroService::addLog(const HydroLogEntry& entry) {
    // One instant serves the row's timestamps and the reminders' completion; loggedAt comes from
    // the entry and may be earlier.
    const QDateTime now = Clock::now();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_db.transaction([&] {
        m_db.hydroSolutionLogs().insert(HydroSolutionLogsCompanion{.id = id,
                                                                   .plantingId = entry.plantingId,
                                                                   .loggedAt = entry.loggedAt,
                                                                   .action = entry.action,
                                                                   .ec = entry.ec,
                                                                   .ph = entry.ph,
                                                                   .solutionTempC = entry.solutionTempC,
                                                                   .volumeAdded = entry.volumeAdded,
                                                                   .volumeAddedUnit = entry.volumeAddedUnit,
                                                                   .notes = trimmedOrNone(entry.notes),
                                                                   .createdAt = now,
                                                                   .updatedAt = now});
        // Must stay inside the transaction, or a failure here would leave the entry stored with
        // its reminders still open.
        clearRemindersAfterLog(entry.plantingId, entry.action, now);
    });
    return id;
}

void HydroService::clearRemindersAfterLog(const QString& plantingId, HydroSolutionAction action,
                                          const QDateTime& now) {
    const bool fullChange =
        action == HydroSolutionAction::fullChange || action == HydroSolutionAction::cleanFlush;
    // A key that is not asked for repeats the check key, which keeps one statement shape.
    const QString check = checkReminderKey(plantingId);
    // For "p1", a clean flush gives hydro:check:p1 and hydro:fullchange:p1; other actions give the
    // check key twice, which IN matches just like one.
    const QString second = fullChange ? fullChangeReminderKey(plantingId) : check;
    // The status filter skips reminders already completed, so they keep their first completedAt.
    // Matching no row is normal.
    m_db.reminders().update(
        RemindersCompanion{.status = ReminderStatus::completed, .completedAt = now, .updatedAt = now},
        QStringLiteral("\"notes\" IN (?, ?) AND \"status\" IN (?, ?, ?)"),
        {check, second, enumName(ReminderStatus::pending), enumName(ReminderStatus::fired),
         enumName(ReminderStatus::snoozed)});
}

bool HydroService::deleteLog(const QString& logId) {
    return TombstoneRepository(m_db).deleteAndRecord(kLogsTable, logId);
}

} // namespace vd
