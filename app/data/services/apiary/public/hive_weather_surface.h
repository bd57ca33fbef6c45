#pragma once

#include "data/services/drought/public/drought_level.h"

#include <QDate>
#include <optional>
#include <vector>

namespace vd {

// One month of the flyable-days strip.
struct MonthStripCell {
    int month = 1; // 1-12
    std::optional<int> flyableDays{};
    std::optional<int> normalDays{};
    friend bool operator==(const MonthStripCell&, const MonthStripCell&) = default;
};

// Days warm and dry enough to fly, this month and this season, against the place's normal.
struct ForagingReadout {
    QDate asOf{};
    std::optional<int> monthDays{};
    std::optional<int> monthNormal{};
    std::optional<int> seasonDays{};
    std::optional<int> seasonNormal{};
    std::vector<MonthStripCell> strip{};
    // No long-run normal yet: the figures compare against the user's own record.
    bool noNormals = false;
    friend bool operator==(const ForagingReadout&, const ForagingReadout&) = default;
};

// The slow drought category and the fast 14-day rain, in inches.
struct MoistureReadout {
    DroughtLevel drought = DroughtLevel::none;
    std::optional<double> rainIn{};
    std::optional<double> normalIn{};
    friend bool operator==(const MoistureReadout&, const MoistureReadout&) = default;
};

struct SeasonalNotes {
    bool hotAndDry = false;
    bool warmPastFirstFrost = false;
    // Whole days since the first fall frost date; only with warmPastFirstFrost.
    std::optional<int> daysPastFirstFrost{};
    friend bool operator==(const SeasonalNotes&, const SeasonalNotes&) = default;
};

// What the apiary's weather card shows, for the apiary's reference place.
struct HiveWeatherSurface {
    // The reference hive is away at a place without a position.
    bool noCoordinates = false;
    std::optional<ForagingReadout> foraging{};
    std::optional<MoistureReadout> moisture{};
    friend bool operator==(const HiveWeatherSurface&, const HiveWeatherSurface&) = default;
};

} // namespace vd
