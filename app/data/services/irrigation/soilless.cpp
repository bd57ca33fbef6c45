/*
 * Tests for soilless growing in order of precedence: the hydro system first, then the planting's
 * medium with the plot's as fallback, then the plot's alone. The optional overload only lends its
 * value as a pointer.
 */
#include "data/services/irrigation/soilless.h"

namespace vd {

bool isSoillessPlanting(const Planting& planting, const std::optional<Zone>& zone) {
    return isSoillessPlanting(planting, zone ? &*zone : nullptr);
}

bool isSoillessPlanting(const Planting& planting, const Zone* zone) {
    if (planting.hydroSystem)
        return true;
    const std::optional<GrowingMedium> plotMedium = zone ? zone->growingMedium : std::nullopt;
    const std::optional<GrowingMedium> medium = planting.growingMedium ? planting.growingMedium : plotMedium;
    if (medium && *medium != GrowingMedium::soil)
        return true;
    return plotMedium && *plotMedium != GrowingMedium::soil;
}

} // namespace vd
