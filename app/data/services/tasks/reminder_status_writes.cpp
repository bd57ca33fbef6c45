#include "data/services/tasks/reminder_status_writes.h"

#include "data/db/garden_database.h"
#include "data/reminder_keys.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/tasks/public/reminder_action_kind.h"
#include "data/tables/reminder_suppressions_table.h"
#include "data/tables/reminders_table.h"

namespace vd {

namespace {

const QString kMuteTombstoneTable = QStringLiteral("reminder_suppressions");

void writeFinished(GardenDatabase& db, const QStringList& ids, ReminderStatus status, const QDateTime& now) {
    SqlValues binds;
    binds.reserve(ids.size());
    for (const auto& id : ids)
        binds.push_back(id);
    RemindersCompanion values;
    values.status = status;
    values.completedAt = now;
    values.updatedAt = now;
    const QString marks = QStringLiteral("?,").repeated(ids.size()).chopped(1);
    db.reminders().update(values, QStringLiteral("\"id\" IN (") + marks + u')', binds);
}

void withdrawNotifications(const QStringList& ids) {
    auto& notifications = NotificationService::instance();
    for (const auto& id : ids)
        notifications.cancel(NotificationService::idFor(id));
}

void finish(GardenDatabase& db, const QStringList& ids, ReminderStatus status, const QDateTime& now) {
    if (ids.isEmpty())
        return;
    writeFinished(db, ids, status, now);
    withdrawNotifications(ids);
}

} // namespace

void completeReminders(GardenDatabase& db, const QStringList& ids, const QDateTime& now) {
    finish(db, ids, ReminderStatus::completed, now);
}

void markRemindersCompleted(GardenDatabase& db, const QStringList& ids, const QDateTime& now) {
    if (!ids.isEmpty())
        writeFinished(db, ids, ReminderStatus::completed, now);
}

void withdrawReminderNotifications(const QStringList& ids) {
    withdrawNotifications(ids);
}

void dismissReminders(GardenDatabase& db, const QStringList& ids, const QDateTime& now) {
    finish(db, ids, ReminderStatus::dismissed, now);
}

QDateTime snoozeReminder(GardenDatabase& db, const Reminder& reminder, const QDateTime& now) {
    const QDateTime until = now.addSecs(kSnoozeSeconds);
    RemindersCompanion values;
    values.status = ReminderStatus::snoozed;
    values.scheduledFor = until;
    values.snoozedTo = until;
    values.updatedAt = now;
    db.reminders().update(values, QStringLiteral("\"id\" = ?"), {reminder.id});
    auto& notifications = NotificationService::instance();
    const int notificationId = NotificationService::idFor(reminder.id);
    notifications.cancel(notificationId);
    notifications.scheduleOneShot(notificationId, reminder.title, reminder.body.value_or(QString()), until,
                                  reminder.id);
    return until;
}

MuteOutcome muteReminder(GardenDatabase& db, const Reminder& reminder, const QDateTime& now) {
    MuteOutcome outcome;
    if (const auto key = reminderDedupeKey(reminder))
        outcome.suppressionKey = mutedSuppressionKey(*key);
    // Both or neither: a mute without the dismiss would leave the reminder open under a muted key.
    db.transaction([&] {
        if (outcome.suppressionKey) {
            // A mute set again is no longer deleted: its old tombstone would lift it on a peer.
            TombstoneRepository(db).forget(kMuteTombstoneTable, *outcome.suppressionKey);
            db.reminderSuppressions().insertOnConflictUpdate(ReminderSuppressionsCompanion{
                .dedupeKey = *outcome.suppressionKey, .suppressedAt = now, .reason = reminder.title});
        }
        writeFinished(db, {reminder.id}, ReminderStatus::dismissed, now);
    });
    withdrawNotifications({reminder.id});
    return outcome;
}

void unmuteReminderKey(GardenDatabase& db, const QString& suppressionKey) {
    TombstoneRepository(db).deleteMatchingAndRecord(kMuteTombstoneTable, QStringLiteral("\"dedupe_key\" = ?"),
                                                    {suppressionKey});
}

} // namespace vd
