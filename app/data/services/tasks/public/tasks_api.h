#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/rows/reminders_row.h"
#include "data/services/tasks/public/calendar_day_kinds.h"
#include "data/services/tasks/public/mute_outcome.h"
#include "data/services/tasks/public/open_reminder_window.h"
#include "data/services/tasks/public/succession_sowing.h"
#include "data/services/tasks/public/user_task_draft.h"
#include "data/services/tasks/public/weekly_digest.h"
#include "data/services/tasks/public/work_log.h"
#include "data/stream/query_stream.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class AppLocalizations;
class GardenDatabase;

// The first open reminders of a long list, with how many there are and how many are overdue.
struct FirstOpenReminders {
    std::vector<Reminder> first;
    int total = 0;
    int overdue = 0;
};

// The reminders and tasks: the lists, what a tile's actions write, and the reads and chores a
// reminder's action makes around its form.
class TasksApi {
public:
    // The digest lines of the domains above the tasks (the hives that need a look), which the
    // composition root hands in.
    using MoreDigestLines = std::function<std::vector<DigestEntry>(
        GardenDatabase& db, const AppLocalizations& texts, const QDateTime& now)>;

    TasksApi(std::shared_ptr<GardenDatabase> db, MoreDigestLines moreDigestLines);

    // Open reminders of every place, earliest due first, following the file.
    std::shared_ptr<QueryStream<std::vector<Reminder>>> watchOpenReminders() const;
    // The most recently finished reminders, newest first.
    std::shared_ptr<QueryStream<std::vector<Reminder>>> watchFinishedReminders() const;

    // The open reminders due on each of the days from `first` to `last`, counted by kind.
    std::shared_ptr<QueryStream<std::vector<CalendarDayKinds>>> watchCalendarDays(QDate first,
                                                                                  QDate last) const;
    // The open reminders due on a local day, earliest first: the first `limit` of them (all when
    // negative).
    std::shared_ptr<QueryStream<std::vector<Reminder>>> watchOpenRemindersOn(QDate day, int limit = -1) const;

    // One window of the open list: up to `limit` rows after `after`, with the counts as of
    // `countAsOf` when one is given.
    QFuture<Result<OpenReminderWindowsRead>> openReminderWindow(std::optional<ReminderListKey> after,
                                                                int limit, bool latestFirst,
                                                                std::optional<QDateTime> countAsOf) const;
    // The windows of the open list a change touched, read again (see TaskReminderQueries).
    QFuture<Result<OpenReminderWindowsRead>> rereadOpenWindows(std::vector<ReminderWindowSpan> spans,
                                                               std::optional<QStringList> changed,
                                                               std::vector<int> held, bool latestFirst,
                                                               QDateTime asOf) const;
    // Calls `onChange` on `context`'s thread after writes to the reminders, once per event-loop
    // turn, with the ids of the reminders written (none when the writes cannot tell which).
    QMetaObject::Connection
    onReminderChanges(QObject* context,
                      std::function<void(const std::optional<QStringList>&)> onChange) const;

    // The first `count` open reminders, when there are more than that (none otherwise).
    QFuture<Result<std::optional<FirstOpenReminders>>> firstOpenReminders(int count, QDateTime asOf) const;
    // Where the open reminder stands in the list of them.
    QFuture<Result<int>> openReminderPosition(QString id, bool latestFirst) const;
    QFuture<Result<std::vector<Reminder>>> overdueReminders(QDateTime asOf) const;
    // The place of each reminder, by reminder id.
    QFuture<Result<QHash<QString, QString>>> placesOf(std::vector<Reminder> reminders) const;
    // The reminder, when it is still open and leads to an action.
    QFuture<Result<std::optional<Reminder>>> openRoutedReminder(QString id) const;
    QFuture<Result<bool>> routesToAction(Reminder reminder) const;

    QFuture<Result<UserTaskSaved>> saveTask(UserTaskDraft draft) const;
    QFuture<Result<void>> complete(QStringList ids, QDateTime at) const;
    QFuture<Result<void>> snooze(Reminder reminder, QDateTime now) const;
    QFuture<Result<void>> dismiss(QStringList ids, QDateTime now) const;
    QFuture<Result<MuteOutcome>> mute(Reminder reminder, QDateTime now) const;
    QFuture<Result<void>> unmute(QString suppressionKey) const;

    // What a reminder's action reads around its form.
    QFuture<Result<std::optional<RuleKind>>> ruleKindOf(Reminder reminder) const;
    QFuture<Result<std::int64_t>> logCount(WorkLog log, QString targetId) const;
    QFuture<Result<bool>> isFertilizeReminder(QString dedupeKey) const;
    QFuture<Result<bool>> anyHiveOverdue(Reminder reminder) const;
    QFuture<Result<QStringList>> bundleHiveIds(Reminder reminder) const;
    QFuture<Result<bool>> anyFlockUnloggedToday() const;
    QFuture<Result<std::optional<SuccessionSowing>>> successionSowing(QString plantingId) const;

    // The chores an action logs straight away.
    QFuture<Result<void>> logWatering(QStringList plantingIds, std::optional<double> depthInches) const;
    QFuture<Result<void>> logCompost(QString binId, CompostEventType type,
                                     std::optional<double> tempF = std::nullopt) const;

    // This week at the active place: the week's tasks and the pest alerts, in the interface's words.
    QFuture<Result<WeeklyDigest>> weeklyDigest() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
    MoreDigestLines m_moreDigestLines;
};

} // namespace vd
