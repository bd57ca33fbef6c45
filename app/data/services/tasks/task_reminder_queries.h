#pragma once

#include "data/enums.h"
#include "data/tables/reminders_table.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

inline constexpr int kDoneListLimit = 50;

// The first open reminders in the order asked, with what the list shows of the rest: how many
// are open in all, and how many of them were due before `asOf`.
struct OpenReminderPage {
    std::vector<Reminder> reminders;
    int total = 0;
    int overdue = 0;
    QDateTime asOf;
    bool operator==(const OpenReminderPage&) const = default;
};

// Where an open reminder stands in the open list's order: its due time, then the order it was made.
struct ReminderListKey {
    std::int64_t due = 0;
    std::int64_t rowid = 0;
    auto operator<=>(const ReminderListKey&) const = default;
};

// One window of the open list, in the order asked: the rows after a key, or between two keys.
// A window read up to a limit that came short reaches the end of the list.
struct OpenReminderWindow {
    std::vector<Reminder> reminders;
    std::vector<ReminderListKey> keys; // of each row
    bool toEnd = false;
    bool operator==(const OpenReminderWindow&) const = default;
};

// The span of the open list a window holds, in the order shown: the rows after `after` (none: from
// the start) up to and including `upTo` (none: to the end).
struct ReminderWindowSpan {
    std::optional<ReminderListKey> after;
    std::optional<ReminderListKey> upTo;
    bool operator==(const ReminderWindowSpan&) const = default;
};

// The windows a change touched, read again, with the counts of the same moment.
struct OpenReminderWindowsRead {
    std::vector<int> windows; // indexes into the spans asked, ascending
    std::vector<OpenReminderWindow> reads;
    bool counted = true; // the counts below were read
    int total = 0;
    int overdue = 0;
    QDateTime asOf;
};

// What the calendar shows of one day: how many open reminders, and the first of each kind of them
// (the kind a marker's colour tells), in due order.
struct CalendarDayKinds {
    struct Kind {
        std::optional<EntityType> targetType;
        // "[compost-…" or the user task's notes, else none: what the kind tells of the notes.
        std::optional<QString> notes;
        int count = 0;
        bool operator==(const Kind&) const = default;
    };
    QDate day;
    int count = 0;
    std::vector<Kind> kinds; // in the order their first reminder is due
    bool operator==(const CalendarDayKinds&) const = default;
};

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
    // The open reminders due on a local day, earliest first.
    std::vector<Reminder> openRemindersOn(const QDate& day);
    // Completed and dismissed, the `limit` most recently finished, newest first.
    std::vector<Reminder> finishedReminders(int limit = kDoneListLimit);
    std::optional<Reminder> reminderById(const QString& reminderId);
    // The kind of the rule template the reminder was made from; none without one.
    std::optional<RuleKind> ruleKindOf(const Reminder& reminder);

private:
    GardenDatabase& m_db;
};

} // namespace vd
