#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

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

// A reservation of a plot not yet sown, as the mark-sowed sheet lists it.
struct PlantingListRow {
    QString plantingId{};
    QString cropName{};
    QString varietyName{};
    bool operator==(const PlantingListRow&) const = default;
};

} // namespace vd
