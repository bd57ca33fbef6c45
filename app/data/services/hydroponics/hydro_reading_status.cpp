/*
 * Grades a reading from the inside outwards, so the order of the tests matters.
 */
#include "data/services/hydroponics/public/hydro_reading_status.h"

#include <cmath>

namespace vd {

HydroReadingStatus classifyReading(std::optional<double> min, std::optional<double> max, double reading) {
    if (!min || !max)
        return HydroReadingStatus::noTarget;
    if (*min <= reading && reading <= *max)
        return HydroReadingStatus::inBand;
    const double width = std::abs(*max - *min);
    // A band of 1.0 to 2.0 gets 0.15: 2.1 is near, 2.2 is out. A zero-width band would otherwise
    // have no margin.
    const double margin = width == 0 ? 0.2 : width * 0.15;
    if (*min - margin <= reading && reading <= *max + margin)
        return HydroReadingStatus::nearEdge;
    return HydroReadingStatus::outOfBand;
}

} // namespace vd
