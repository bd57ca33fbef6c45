#pragma once

#include "data/enums.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

// A crop that can lend its sowing and harvest calendar: a stored crop with lifecycle rules, or
// an entry of the shipped catalogue with rules.
struct CalendarDonor {
    QString name;
    bool fromDatabase = false;
    int ruleCount = 0;
    std::optional<QString> cropId; // stored donors only
};

// One rule about to be copied: no id, template or recurrence yet.
struct DraftRule {
    LifecycleAction action = LifecycleAction::other;
    LifecycleReference reference = LifecycleReference::fixedCalendarDate;
    std::int64_t offsetMinDays = 0;
    std::int64_t offsetMaxDays = 0;
    QString label;
    std::optional<QString> notes;
    bool operator==(const DraftRule&) const = default;
};

} // namespace vd
