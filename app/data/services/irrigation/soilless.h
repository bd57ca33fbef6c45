#pragma once

#include "data/tables/plantings_table.h"
#include "data/tables/zones_table.h"

#include <optional>

namespace vd {

// A planting grown without soil: a hydroponic system, a medium other than soil of its own (or
// its plot's when it has none), or a plot whose medium is not soil whatever the planting says.
bool isSoillessPlanting(const Planting& planting, const std::optional<Zone>& zone = std::nullopt);
// The same for a plot held elsewhere (none: no plot), without copying it.
bool isSoillessPlanting(const Planting& planting, const Zone* zone);

} // namespace vd
