#pragma once

#include "data/enums.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

// What the reminders' quick forms log for a flock (the poultry mutator writes it).
struct EggLogEntry {
    QString flockId{};
    // The day of the property's calendar the eggs were laid.
    QDate day{};
    std::int64_t count = 0;
    std::optional<QString> notes{};
};

struct FlockEventEntry {
    QString flockId{};
    FlockEventType eventType = FlockEventType::other;
    QDateTime occurredAt{};
    std::optional<QString> notes{};
};

} // namespace vd
