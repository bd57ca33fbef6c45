#pragma once

#include <optional>

namespace vd {

// The rain of the fortnight before a honey pull, against its normal.
struct HarvestCuringRunUp {
    double rainIn = 0.0;
    std::optional<double> ratio{};
    friend bool operator==(const HarvestCuringRunUp&, const HarvestCuringRunUp&) = default;
};

enum class HarvestCuringNote { none, wetCuring, possibleEarlyPull };

// What the harvest form says of a pull's curing, from its run-up and the honey's moisture.
struct HarvestCuringRules {
    static HarvestCuringNote harvestCuringNote(const std::optional<HarvestCuringRunUp>& runUp,
                                               double moisturePercent);
};

} // namespace vd
