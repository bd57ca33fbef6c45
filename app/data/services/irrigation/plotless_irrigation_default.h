#pragma once

#include "data/tables/plantings_table.h"

namespace vd {

// A plant made without a plot is stored as "not on irrigation"; once it goes into its first plot
// it follows the plot (and the plot's zone), as a plant made in a plot does.
inline void dropPlotlessIrrigationDefault(const Planting& before, PlantingsCompanion& changes) {
    if (!before.zoneId && before.irrigationType == IrrigationType::none)
        changes.irrigationType = std::optional<IrrigationType>();
}

} // namespace vd
