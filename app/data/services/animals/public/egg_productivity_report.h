#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vd {

// This year's eggs against last year's, by month of the property's calendar.
struct EggProductivityReport {
    int year = 0;
    std::array<std::int64_t, 12> thisYearByMonth{};
    // None when no log falls in last year; so are the two totals below.
    std::optional<std::array<std::int64_t, 12>> lastYearByMonth{};
    std::int64_t totalThisYear = 0;
    // Last year up to and including the same month and day.
    std::optional<std::int64_t> lastYearToDate{};
    std::optional<std::int64_t> lastYearTotal{};
};

} // namespace vd
