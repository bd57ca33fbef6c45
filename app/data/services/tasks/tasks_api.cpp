#include "data/services/tasks/tasks_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/hive_attention_digest.h"
#include "data/services/tasks/chore_log_mutator.h"
#include "data/services/tasks/reminder_action_kind.h"
#include "data/services/tasks/reminder_property.h"
#include "data/services/tasks/reminder_work_checks.h"
#include "data/services/tasks/weekly_digest_service.h"
#include "data/services/weather/pest_alert_service.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"

namespace vd {

TasksApi::TasksApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<Reminder>>> TasksApi::watchOpenReminders() const {
    return m_db->watch<std::vector<Reminder>>(
        TaskReminderQueries::listTables(), [db = m_db] { return TaskReminderQueries(*db).openReminders(); });
}

std::shared_ptr<QueryStream<OpenReminderPage>> TasksApi::watchOpenReminderPage(int limit,
                                                                               bool latestFirst) const {
    return m_db->watch<OpenReminderPage>(TaskReminderQueries::listTables(), [db = m_db, limit, latestFirst] {
        return TaskReminderQueries(*db).openReminderPage(limit, latestFirst, Clock::now());
    });
}

std::shared_ptr<QueryStream<std::vector<Reminder>>> TasksApi::watchFinishedReminders() const {
    return m_db->watch<std::vector<Reminder>>(TaskReminderQueries::listTables(), [db = m_db] {
        return TaskReminderQueries(*db).finishedReminders();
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
    return onData([db = m_db] {
        const AppLocalizations& texts = AppLocalizations::ofOrTemplate();
        return WeeklyDigestService(*db, texts)
            .compute(std::nullopt, PestAlertService::digestAlerts(*db),
                     HiveAttentionDigest::entries(*db, texts, Clock::now()));
    });
}

} // namespace vd
