/*
 * Takes the open reminders that are due, hands them one by one to the notification service and
 * writes back which of them were shown. Two tidying steps run first, each with its own catch, so
 * that a failure there does not hold back the notifications. The ids of shown reminders gather in
 * a list that is written out when a batch is full, after the loop, and on the way out of an
 * exception.
 */
#include "data/services/reminders/pending_notifications.h"

#include "data/db/garden_database.h"
#include "data/enums.h"
#include "data/helpers/exception_text.h"
#include "data/repositories/reminder_identity.h"
#include "data/services/notifications/notification_service.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/preferences.h"

#include <QDebug>
#include <vector>

namespace vd {

namespace {
void _purgeStaleScheduledAlarmsOnce() {
    try {
        auto prefs = Platform::get<Preferences>();
        // Thrown only to reach the catch below, so a platform with no preference store is logged
        // like any other failure and the pass goes on.
        if (!prefs)
            throw std::runtime_error("no preference store");
        if (prefs->getBool(QString::fromLatin1(kStaleAlarmPurgeMarker)).value_or(false))
            return;
        NotificationService::instance().ensureInitialized();
        // Set only after the service has been set up: if that throws, the marker stays unset and
        // the next pass tries again.
        prefs->setBool(QString::fromLatin1(kStaleAlarmPurgeMarker), true);
        qInfo().noquote() << QStringLiteral("Purged the stale scheduled-alarm backlog once.");
    } catch (...) {
        qInfo().noquote() << QStringLiteral("Stale-alarm purge skipped: ") +
                                 exceptionText(std::current_exception());
    }
}
} // namespace

PendingNotificationCounts _runPendingNotificationPass(GardenDatabase& db) {
    auto& notifications = NotificationService::instance();
    _purgeStaleScheduledAlarmsOnce();
    try {
        // Runs before the due rows are read, so that the read sees the reminders as the collapse
        // left them. The notification of each returned id is withdrawn under the same number it
        // would be shown with.
        for (const QString& id : ReminderIdentity::collapseDuplicates(db))
            notifications.cancel(NotificationService::idFor(id));
    } catch (...) {
        qInfo().noquote() << QStringLiteral("Duplicate-task collapse skipped: ") +
                                 exceptionText(std::current_exception());
    }

    PendingNotificationCounts counts;
    // One moment for the whole pass: the limit for what is due and the fired time written to the
    // rows.
    const QDateTime now = Clock::now();
    // Reminders due later give nothing but skippedSilent: only the due ones are read.
    const auto rows = db.select(
        QStringLiteral("SELECT id, title, body, scheduled_for FROM reminders "
                       "WHERE status IN (?, ?) AND scheduled_for <= ?"),
        {enumName(ReminderStatus::pending), enumName(ReminderStatus::snoozed), now.toSecsSinceEpoch()});
    // The shown ones are marked fired a batch at a time, in one transaction each: every write
    // makes the open screens read their reminders again, and after a long absence hundreds fall
    // due at once.
    constexpr std::size_t kFiredAtOnce = 256;
    std::vector<QString> fired;
    const auto markFired = [&] {
        // The call after the loop may find nothing left, and then no transaction is opened.
        if (fired.empty())
            return;
        db.transaction([&] {
            // Only status and fired time change; the row's updated time stays.
            for (const QString& id : fired)
                db.execute(QStringLiteral("UPDATE reminders SET status = ?, fired_at = ? WHERE id = ?"),
                           {enumName(ReminderStatus::fired), now.toSecsSinceEpoch(), id},
                           {TableUpdate{QStringLiteral("reminders"), UpdateKind::update}});
        });
        // Cleared only once the transaction is through. If a write inside the loop throws, the ids
        // are still listed and the catch below tries them once more.
        fired.clear();
    };
    try {
        for (const auto& row : rows) {
            const QString id = row.text(QStringLiteral("id"));
            const QDateTime due = QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("scheduled_for")));
            const ScheduleOutcome outcome = notifications.scheduleOneShot(
                NotificationService::idFor(id), row.text(QStringLiteral("title")),
                row.text(QStringLiteral("body")), due, id);
            // Only a reminder shown now changes its row. With any other outcome the status stays
            // as it is, so the next pass reads the reminder again.
            if (outcome == ScheduleOutcome::firedNow) {
                fired.push_back(id);
                ++counts.firedNow;
                // With 600 reminders shown, two batches of 256 are written here and the last 88
                // after the loop.
                if (fired.size() >= kFiredAtOnce)
                    markFired();
            } else if (outcome == ScheduleOutcome::scheduled) {
                ++counts.rescheduled;
            }
        }
    } catch (...) {
        // What the desktop showed already is not shown again by the next pass.
        markFired();
        // Passed on after the marking, since the caller decides whether a failure is only logged.
        throw;
    }
    markFired();
    qInfo().noquote() << QStringLiteral("Notification sync: rescheduled %1, fired-now %2.")
                             .arg(counts.rescheduled)
                             .arg(counts.firedNow);
    return counts;
}

void _syncPendingNotifications(GardenDatabase& db) {
    try {
        _runPendingNotificationPass(db);
    } catch (...) {
        qInfo().noquote() << QStringLiteral("Notification sync failed: ") +
                                 exceptionText(std::current_exception());
    }
}

void syncPendingNotifications() {
    GardenDatabase db;
    _syncPendingNotifications(db);
}

} // namespace vd
