#pragma once

#include "data/services/irrigation/public/irrigation_recommendation.h"
#include "data/services/irrigation/public/irrigation_unit.h"

#include <vector>

namespace vd {

// One unit's weekly advice as the dashboard's irrigation card shows it.
struct UnitAdvice {
    IrrigationRecommendation rec;
    IrrigationUnit unit;
};

// What the irrigation card shows: the advised units in unit order, and whether the property has
// watered units the advice could not be had for (no forecast reachable and nothing cached).
struct IrrigationCardData {
    std::vector<UnitAdvice> units;
    int configuredUnits = 0;
    bool forecastUnreachable() const { return configuredUnits > 0 && units.empty(); }
};

} // namespace vd
