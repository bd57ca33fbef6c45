#include "data/services/tasks/user_task_mutator.h"

#include "data/db/garden_database.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/new_uuid.h"
#include "data/services/notifications/notification_service.h"
#include "data/tables/reminders_table.h"
#include "platform/clock.h"

namespace vd {

UserTaskMutator::UserTaskMutator(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

UserTaskSaved UserTaskMutator::save(const UserTaskDraft& draft) {
    UserTaskSaved outcome{draft.reminderId.value_or(QString())};
    if (draft.reminderId) {
        RemindersCompanion values;
        values.title = draft.title;
        values.body = draft.body;
        values.scheduledFor = draft.scheduledFor;
        values.status = ReminderStatus::pending;
        values.updatedAt = Clock::now();
        m_db.reminders().update(values, QStringLiteral("\"id\" = ?"), {*draft.reminderId});
    } else {
        outcome.reminderId = m_newId();
        m_db.reminders().insert(RemindersCompanion{.id = outcome.reminderId,
                                                   .title = draft.title,
                                                   .body = draft.body,
                                                   .scheduledFor = draft.scheduledFor,
                                                   .status = ReminderStatus::pending,
                                                   .notes = QString::fromLatin1(kUserTaskNotes)});
    }
    try {
        auto& notifications = NotificationService::instance();
        const int notificationId = NotificationService::idFor(outcome.reminderId);
        notifications.cancel(notificationId);
        if (draft.scheduledFor > Clock::now())
            notifications.scheduleOneShot(notificationId, draft.title, draft.body.value_or(QString()),
                                          draft.scheduledFor, outcome.reminderId);
    } catch (const std::exception& error) {
        CrashLog::instance().log(QStringLiteral("User task notification schedule failed (save succeeded)"),
                                 QString::fromUtf8(error.what()));
        outcome.notificationFailed = true;
    }
    return outcome;
}

} // namespace vd
