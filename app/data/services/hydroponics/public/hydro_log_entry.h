#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// One entry for a planting's solution log. The log sheet decides which measurements an action
// needs; the service writes what it is given.
struct HydroLogEntry {
    QString plantingId = {};
    HydroSolutionAction action = HydroSolutionAction::reading;
    QDateTime loggedAt = {};
    std::optional<double> ec = std::nullopt; // mS/cm
    std::optional<double> ph = std::nullopt;
    std::optional<double> solutionTempC = std::nullopt;
    std::optional<double> volumeAdded = std::nullopt;
    std::optional<HydroVolumeUnit> volumeAddedUnit = std::nullopt;
    QString notes = {}; // trimmed; blank is stored as none
};

// The target EC and pH band of a planting.
struct HydroTargetBand {
    double ecMin = 0;
    double ecMax = 0;
    double phMin = 0;
    double phMax = 0;
};

} // namespace vd
