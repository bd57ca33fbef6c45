#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/plantings_row.h"
#include "data/rows/varieties_row.h"

#include <QString>
#include <optional>

namespace vd {

// A planting with its variety and the variety's crop; the later ones are none once an earlier
// one is missing.
struct PlantingCropContext {
    std::optional<Planting> planting;
    std::optional<Variety> variety;
    std::optional<Crop> crop;

    bool complete() const { return planting && variety && crop; }
    // The crop's name when all three are there.
    std::optional<QString> cropName() const;
};

// What the care cards decide from a planting alone.
struct PlantCareRules {
    // A planting grown without soil: it has a hydroponic system, or its own growing medium is set
    // and is not soil (the plot's medium does not count).
    static bool isSoilless(const Planting& planting);
};

} // namespace vd
