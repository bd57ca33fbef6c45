#include "data/services/tasks/public/tasks_api.h"

#include "data/api/on_data.h"
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/tasks/chore_log_mutator.h"
#include "data/services/tasks/open_reminder_kind_tally.h"
#include "data/services/tasks/public/reminder_action_kind.h"
#include "data/services/tasks/reminder_action_queries.h"
#include "data/services/tasks/reminder_action_routing.h"
#include "data/services/tasks/reminder_property.h"
#include "data/services/tasks/reminder_status_writes.h"
#include "data/services/tasks/reminder_work_checks.h"
#include "data/services/tasks/task_reminder_queries.h"
#include "data/services/tasks/user_task_mutator.h"
#include "data/services/tasks/weekly_digest_service.h"
#include "data/services/weather/pest_alert_service.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

namespace vd {

TasksApi::TasksApi(std::shared_ptr<GardenDatabase> db, MoreDigestLines moreDigestLines)
    : m_db(std::move(db))
    , m_moreDigestLines(std::move(moreDigestLines)) {}

std::shared_ptr<QueryStream<std::vector<Reminder>>> TasksApi::watchOpenReminders() const {
    return m_db->watch<std::vector<Reminder>>(
        TaskReminderQueries::listTables(), [db = m_db] { return TaskReminderQueries(*db).openReminders(); });
}

std::shared_ptr<QueryStream<std::vector<Reminder>>> TasksApi::watchFinishedReminders() const {
    return m_db->watch<std::vector<Reminder>>(TaskReminderQueries::listTables(), [db = m_db] {
        return TaskReminderQueries(*db).finishedReminders();
    });
}

std::shared_ptr<QueryStream<std::vector<CalendarDayKinds>>> TasksApi::watchCalendarDays(QDate first,
                                                                                        QDate last) const {
    return m_db->watch<std::vector<CalendarDayKinds>>(
        TaskReminderQueries::listTables(), [db = m_db, first, last] {
            std::vector<QDate> days;
            for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1))
                days.push_back(day);
            return TaskReminderQueries(*db).calendarDays(days);
        });
}

std::shared_ptr<QueryStream<std::vector<Reminder>>> TasksApi::watchOpenRemindersOn(QDate day,
                                                                                   int limit) const {
    return m_db->watch<std::vector<Reminder>>(TaskReminderQueries::listTables(), [db = m_db, day, limit] {
        return TaskReminderQueries(*db).openRemindersOn(day, limit);
    });
}

QFuture<Result<OpenReminderWindowsRead>>
TasksApi::openReminderWindow(std::optional<ReminderListKey> after, int limit, bool latestFirst,
                             std::optional<QDateTime> countAsOf) const {
    auto read = onData([db = m_db, after, limit, latestFirst, countAsOf] {
        // One transaction: the rows and both counts are of one moment.
        return db->transaction([&] {
            TaskReminderQueries queries(*db);
            OpenReminderWindowsRead read;
            read.windows.push_back(0);
            read.reads.push_back(queries.openReminderWindow(after, limit, latestFirst));
            read.counted = countAsOf.has_value();
            if (countAsOf) {
                read.total = queries.openReminderCount();
                read.overdue = queries.openRemindersDueBefore(*countAsOf);
                read.asOf = *countAsOf;
            }
            return read;
        });
    });
    // Behind a list's first window, the tally the calendar's days are counted from, so that the
    // calendar opens on it (its first fill walks every open reminder).
    if (!after)
        onData([db = m_db] { db->transaction([&] { OpenReminderKindTally::ensure(*db); }); });
    return read;
}

QFuture<Result<OpenReminderWindowsRead>> TasksApi::rereadOpenWindows(std::vector<ReminderWindowSpan> spans,
                                                                     std::optional<QStringList> changed,
                                                                     std::vector<int> held, bool latestFirst,
                                                                     QDateTime asOf) const {
    return onData([db = m_db, spans = std::move(spans), changed = std::move(changed), held = std::move(held),
                   latestFirst, asOf] {
        return TaskReminderQueries(*db).rereadOpenWindows(spans, changed, held, latestFirst, asOf);
    });
}

QMetaObject::Connection
TasksApi::onReminderChanges(QObject* context,
                            std::function<void(const std::optional<QStringList>&)> onChange) const {
    const QString table = QStringLiteral("reminders");
    return QObject::connect(m_db->connection()->hub(), &ChangeHub::changed, context,
                            [table, onChange = std::move(onChange)](const TableChanges& changes) {
                                if (!changes.touchesAny({table}))
                                    return;
                                if (const QSet<QString>* keys = changes.keysOf(table))
                                    onChange(QStringList(keys->cbegin(), keys->cend()));
                                else
                                    onChange(std::nullopt);
                            });
}

QFuture<Result<std::optional<FirstOpenReminders>>> TasksApi::firstOpenReminders(int count,
                                                                                QDateTime asOf) const {
    return onData([db = m_db, count, asOf]() -> std::optional<FirstOpenReminders> {
        TaskReminderQueries queries(*db);
        const int total = queries.openReminderCount();
        if (total <= count)
            return std::nullopt;
        return FirstOpenReminders{queries.openReminders(count), total, queries.openRemindersDueBefore(asOf)};
    });
}

QFuture<Result<int>> TasksApi::openReminderPosition(QString id, bool latestFirst) const {
    return onData([db = m_db, id, latestFirst] {
        return TaskReminderQueries(*db).openReminderPosition(id, latestFirst);
    });
}

QFuture<Result<std::vector<Reminder>>> TasksApi::overdueReminders(QDateTime asOf) const {
    return onData([db = m_db, asOf] { return TaskReminderQueries(*db).overdueReminders(asOf); });
}

QFuture<Result<QHash<QString, QString>>> TasksApi::placesOf(std::vector<Reminder> reminders) const {
    return onData(
        [db = m_db, reminders = std::move(reminders)] { return resolveReminderPropertyIds(*db, reminders); });
}

QFuture<Result<std::optional<Reminder>>> TasksApi::openRoutedReminder(QString id) const {
    return onData([db = m_db, id]() -> std::optional<Reminder> {
        auto reminder = TaskReminderQueries(*db).reminderById(id);
        if (!reminder)
            return std::nullopt;
        const ReminderStatus status = reminder->status;
        const bool open = status == ReminderStatus::pending || status == ReminderStatus::fired ||
                          status == ReminderStatus::snoozed;
        if (!open || !reminderRoutesToAction(*db, *reminder))
            return std::nullopt;
        return reminder;
    });
}

QFuture<Result<bool>> TasksApi::routesToAction(Reminder reminder) const {
    return onData([db = m_db, reminder] { return reminderRoutesToAction(*db, reminder); });
}

QFuture<Result<UserTaskSaved>> TasksApi::saveTask(UserTaskDraft draft) const {
    return onData([db = m_db, draft] { return UserTaskMutator(*db).save(draft); });
}

QFuture<Result<void>> TasksApi::complete(QStringList ids, QDateTime at) const {
    return onData([db = m_db, ids, at] { completeReminders(*db, ids, at); });
}

QFuture<Result<void>> TasksApi::snooze(Reminder reminder, QDateTime now) const {
    return onData([db = m_db, reminder, now] { snoozeReminder(*db, reminder, now); });
}

QFuture<Result<void>> TasksApi::dismiss(QStringList ids, QDateTime now) const {
    return onData([db = m_db, ids, now] { dismissReminders(*db, ids, now); });
}

QFuture<Result<MuteOutcome>> TasksApi::mute(Reminder reminder, QDateTime now) const {
    return onData([db = m_db, reminder, now] { return muteReminder(*db, reminder, now); });
}

QFuture<Result<void>> TasksApi::unmute(QString suppressionKey) const {
    return onData([db = m_db, suppressionKey] { unmuteReminderKey(*db, suppressionKey); });
}

QFuture<Result<std::optional<RuleKind>>> TasksApi::ruleKindOf(Reminder reminder) const {
    return onData([db = m_db, reminder] { return TaskReminderQueries(*db).ruleKindOf(reminder); });
}

QFuture<Result<std::int64_t>> TasksApi::logCount(WorkLog log, QString targetId) const {
    return onData([db = m_db, log, targetId] { return ReminderActionQueries(*db).logCount(log, targetId); });
}

QFuture<Result<bool>> TasksApi::isFertilizeReminder(QString dedupeKey) const {
    return onData([db = m_db, dedupeKey] { return vd::isFertilizeReminder(*db, dedupeKey); });
}

QFuture<Result<bool>> TasksApi::anyHiveOverdue(Reminder reminder) const {
    return onData([db = m_db, reminder] { return vd::anyHiveOverdue(*db, reminder); });
}

QFuture<Result<QStringList>> TasksApi::bundleHiveIds(Reminder reminder) const {
    return onData([db = m_db, reminder] { return vd::bundleHiveIds(*db, reminder); });
}

QFuture<Result<bool>> TasksApi::anyFlockUnloggedToday() const {
    return onData([db = m_db] { return vd::anyFlockUnloggedToday(*db); });
}

QFuture<Result<std::optional<SuccessionSowing>>> TasksApi::successionSowing(QString plantingId) const {
    return onData(
        [db = m_db, plantingId] { return ReminderActionQueries(*db).successionSowing(plantingId); });
}

QFuture<Result<void>> TasksApi::logWatering(QStringList plantingIds,
                                            std::optional<double> depthInches) const {
    return onData([db = m_db, plantingIds, depthInches] {
        ChoreLogMutator(*db).logWatering(plantingIds, depthInches);
    });
}

QFuture<Result<void>> TasksApi::logCompost(QString binId, CompostEventType type,
                                           std::optional<double> tempF) const {
    return onData([db = m_db, binId, type, tempF] { ChoreLogMutator(*db).logCompost(binId, type, tempF); });
}

QFuture<Result<WeeklyDigest>> TasksApi::weeklyDigest() const {
    return onData([db = m_db, more = m_moreDigestLines] {
        const AppLocalizations& texts = AppLocalizations::ofOrTemplate();
        return WeeklyDigestService(*db, texts)
            .compute(std::nullopt, PestAlertService::digestAlerts(*db), more(*db, texts, Clock::now()));
    });
}

} // namespace vd
