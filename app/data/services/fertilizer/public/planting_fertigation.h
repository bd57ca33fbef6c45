#pragma once

#include "data/services/irrigation/public/fertigation_recommendation.h"
#include "data/services/irrigation/public/fertigation_setups_row.h"

#include <QString>
#include <optional>

namespace vd {

// The injector that feeds a planting and its refill plan.
struct PlantingFertigation {
    FertigationRecommendation rec;
    FertigationSetup setup;
};

} // namespace vd
