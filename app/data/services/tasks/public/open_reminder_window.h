#pragma once

#include "data/rows/reminders_row.h"

#include <QDateTime>
#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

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

} // namespace vd
