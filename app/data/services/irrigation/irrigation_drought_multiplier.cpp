/*
 * Maps a drought level to a factor rising by 0.05 a level, from 1.0 at none to 1.25 at d4.
 */
#include "data/services/irrigation/public/irrigation_drought_multiplier.h"

namespace vd {

double irrigationDroughtMultiplier(DroughtLevel level) {
    switch (level) {
    case DroughtLevel::none:
        return 1.0;
    case DroughtLevel::d0:
        return 1.05;
    case DroughtLevel::d1:
        return 1.1;
    case DroughtLevel::d2:
        return 1.15;
    case DroughtLevel::d3:
        return 1.2;
    case DroughtLevel::d4:
        return 1.25;
    }
    // Reached only by a value outside the cases above.
    return 1.0;
}

} // namespace vd
