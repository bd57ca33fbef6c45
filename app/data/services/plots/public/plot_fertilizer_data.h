#pragma once

#include "data/enums.h"
#include "data/rows/crops_row.h"
#include "data/services/fertilizer/public/feeding_archetype.h"
#include "data/services/soil/public/soil_tests_row.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// A growing planting's feeding stage, under its crop's name.
struct PlotFeedingStage {
    QString cropName;
    FeedingStage stage;
};

// What the plot's fertiliser card shows.
struct PlotFertilizerData {
    // Tagged to the plot or assigned to it, newest sample first.
    std::vector<SoilTest> tests;
    // The crops growing there, each once, in the order first met.
    std::vector<Crop> crops;
    // The profile's coordinates lie in the United States.
    bool inUs = false;
    std::optional<QString> droughtState;
    std::vector<PlotFeedingStage> stages;
    // The profile's choice decides the products the card names.
    FertilizerStyle style = FertilizerStyle::organic;
};

} // namespace vd
