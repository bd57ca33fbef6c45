#pragma once

#include "data/enums.h"
#include "data/rows/crops_row.h"
#include "data/rows/plantings_row.h"
#include "data/rows/varieties_row.h"
#include "data/services/care/public/plant_diseases_row.h"
#include "data/services/journal/public/journal_entries_row.h"

#include <optional>
#include <vector>

namespace vd {

// One row of the crop intelligence report: a planting with its variety, crop, logged diseases,
// linked journal entries and the report year's rating.
struct PlantingWithContext {
    Planting planting;
    Variety variety;
    Crop crop;
    std::vector<PlantDisease> diseases{};
    std::vector<JournalEntry> journal{}; // oldest entry first
    std::optional<PerformanceRating> yearRating{};

    // "Variety · Crop", or the crop alone for the placeholder variety.
    QString displayName() const;
    // 1 (struggled) to 5 (thrived): the year's rating, else the planting's own.
    std::optional<int> perfScore() const;
    // Not archived, or archived for a harvest or a removal.
    bool isAlive() const;
    // The reasons that end a planting without a death: harvested out, removed (to make room too),
    // sold, given away, left at a prior location.
    static bool isHarvestOrRemoval(ArchivedReason reason);
};

} // namespace vd
