#pragma once

#include "data/enums.h"
#include "data/tables/reminders_table.h"

#include <QDateTime>
#include <QSet>
#include <QString>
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
    // Completed and dismissed, the `limit` most recently finished, newest first.
    std::vector<Reminder> finishedReminders(int limit = kDoneListLimit);
    std::optional<Reminder> reminderById(const QString& reminderId);
    // The kind of the rule template the reminder was made from; none without one.
    std::optional<RuleKind> ruleKindOf(const Reminder& reminder);

private:
    GardenDatabase& m_db;
};

} // namespace vd
