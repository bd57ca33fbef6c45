#pragma once

#include "data/helpers/units.h"
#include "data/services/irrigation/public/irrigation_recommendation.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

struct HeatSignal {
    HeatTier tier = HeatTier::mild;
    std::optional<QString> note{};
};

// The heat of the coming days from their forecast highs in °F; the note shows them in `units`.
HeatSignal classifyHeat(const std::vector<double>& highsF, UnitSystem units);

} // namespace vd
