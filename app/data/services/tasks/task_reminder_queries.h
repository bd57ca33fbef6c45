#pragma once

#include "data/enums.h"
#include "data/services/tasks/public/calendar_day_kinds.h"
#include "data/services/tasks/public/open_reminder_window.h"
#include "data/tables/reminders_table.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

inline constexpr int kDoneListLimit = 50;

// The reads of the Tasks screen: its two lists over every place and the reminder a tap opens.
class TaskReminderQueries {
public:
    explicit TaskReminderQueries(GardenDatabase& db)
        : m_db(db) {}

    // The tables the lists read; their streams re-run when one of them changes.
    static const QSet<QString>& listTables();

    // Pending, fired and snoozed, earliest due first; the first `limit` of them when one is given.
    std::vector<Reminder> openReminders(int limit = -1);
    // The first `limit` open reminders, earliest due first (latest first with `latestFirst`, the
    // same list reversed), with the counts as of `asOf`.
    OpenReminderPage openReminderPage(int limit, bool latestFirst, const QDateTime& asOf);
    // The open reminders due before `time`, earliest due first.
    std::vector<Reminder> overdueReminders(const QDateTime& time);
    // Where an open reminder stands in the open list (0 first), in the order asked; -1 when it is
    // not open.
    int openReminderPosition(const QString& reminderId, bool latestFirst);
    // How many are open, and how many of them were due before `time`.
    int openReminderCount();
    int openRemindersDueBefore(const QDateTime& time);
    // Up to `limit` open reminders after `after` (none: from the start), in the list's order.
    OpenReminderWindow openReminderWindow(const std::optional<ReminderListKey>& after, int limit,
                                          bool latestFirst);
    // The open reminders of a span, in the list's order.
    OpenReminderWindow openReminderSpan(const ReminderWindowSpan& span, bool latestFirst);
    // Reads again the windows of `spans` that hold one of `changed` now or held one before
    // (`held`, by the caller's rows), every window when `changed` is none, and counts as of `asOf`.
    OpenReminderWindowsRead rereadOpenWindows(const std::vector<ReminderWindowSpan>& spans,
                                              const std::optional<QStringList>& changed,
                                              const std::vector<int>& held, bool latestFirst,
                                              const QDateTime& asOf);
    // The open reminders due on each of `days` (local days), counted and sorted into their kinds
    // by one aggregate read; days with none are left out.
    std::vector<CalendarDayKinds> calendarDays(const std::vector<QDate>& days);
    // The open reminders due on a local day, earliest first: the first `limit` of them (all when
    // negative).
    std::vector<Reminder> openRemindersOn(const QDate& day, int limit = -1);
    // Completed and dismissed, the `limit` most recently finished, newest first.
    std::vector<Reminder> finishedReminders(int limit = kDoneListLimit);
    std::optional<Reminder> reminderById(const QString& reminderId);
    // The kind of the rule template the reminder was made from; none without one.
    std::optional<RuleKind> ruleKindOf(const Reminder& reminder);

private:
    GardenDatabase& m_db;
};

} // namespace vd
