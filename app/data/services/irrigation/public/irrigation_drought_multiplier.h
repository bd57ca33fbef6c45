#pragma once

#include "data/services/drought/public/drought_level.h"

namespace vd {

// What a drought level multiplies the weekly water by (1.0 to 1.25).
double irrigationDroughtMultiplier(DroughtLevel level);

} // namespace vd
