#pragma once

#include "data/enums.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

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

} // namespace vd
