#pragma once

#include "data/services/hydroponics/public/hydroponics_api.h"
#include "data/services/mushrooms/public/mushrooms_api.h"
#include "shared/providers/providers.h"

#include <vector>

namespace vd {

// The logs of the hydroponic and mushroom cards of one planting; both follow their tables and are
// disposed when nothing watches them.

// The planting's solution log, newest first.
extern const Family<StreamProvider<std::vector<HydroSolutionLog>>, QString> hydroLogsProvider;
// The planting's harvests (flushes), newest first.
extern const Family<StreamProvider<std::vector<MushroomFlush>>, QString> mushroomFlushesProvider;

} // namespace vd
