#pragma once

#include "data/enums.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vd {

// An active or planned planting linked to a plot.
struct PlotOccupantRow {
    QString plantingId{};
    QString cropName{};
    QString varietyName{};
    std::optional<RotationFamily> family{};
    PlantingStatus status = PlantingStatus::planned;
    bool isPerennial = false;
    bool operator==(const PlotOccupantRow&) const = default;
};

// Plot id to its active and planned plantings, in query order; plots without any are absent.
using PlotOccupantsByZone = std::map<QString, std::vector<PlotOccupantRow>>;

// A reservation of a plot not yet sown, as the mark-sowed sheet lists it.
struct PlantingListRow {
    QString plantingId{};
    QString cropName{};
    QString varietyName{};
    bool operator==(const PlantingListRow&) const = default;
};

} // namespace vd
