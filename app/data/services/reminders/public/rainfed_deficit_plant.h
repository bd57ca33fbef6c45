#pragma once

#include "data/rows/crops_row.h"
#include "data/services/irrigation/public/deficit_state.h"

#include <QString>
#include <optional>

namespace vd {

// A plant no irrigation system waters that is short of water this week.
struct RainfedDeficitPlant {
    QString plantingId;
    QString label; // "Tomato · Bed 2"
    Crop crop;
    DeficitState state;
    std::optional<QString> location{}; // the location text, else the plot's name
};

} // namespace vd
