#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

// The growing overrides of one plot; each option changes its column, a clear flag wins over a
// value given with it.
struct PlotOverrides {
    std::optional<GrowEnvironment> growEnvironment{};
    bool clearGrowEnvironment = false;
    std::optional<GrowingMedium> growingMedium{};
    bool clearGrowingMedium = false;
    std::optional<SoilType> soilType{};
    bool clearSoil = false;
    std::optional<MulchType> mulchType{};
    bool clearMulch = false;
    std::optional<QString> irrigationZoneId{};
    bool clearIrrigationZone = false;
};

} // namespace vd
