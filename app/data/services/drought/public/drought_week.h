#pragma once

#include "data/services/drought/public/drought_level.h"

#include <QDateTime>

namespace vd {

// One week of the drought history: the date of the weekly map and its level.
struct DroughtWeek {
    QDateTime date{};
    DroughtLevel level = DroughtLevel::none;
    bool operator==(const DroughtWeek&) const = default;
};

} // namespace vd
