#pragma once

#include "data/enums.h"

#include <QDate>
#include <cstdint>
#include <optional>

namespace vd {

// Eggs against the days the hens could lay them.
struct HenDayProductivity {
    std::int64_t eggs = 0;
    double henDays = 0.0;
    // The days the rate runs over, both included; invalid when nothing was read.
    QDate first{};
    QDate last{};
    int days() const { return first.isValid() && last.isValid() ? int(first.daysTo(last)) + 1 : 0; }
    // Eggs per hen per week; none without a laying day.
    std::optional<double> perHenPerWeek() const {
        if (henDays <= 0.0)
            return std::nullopt;
        return static_cast<double>(eggs) / henDays * 7.0;
    }
};

// Days from hatch to the first egg, by kind.
int pointOfLayDaysFor(PoultryKind kind);

} // namespace vd
