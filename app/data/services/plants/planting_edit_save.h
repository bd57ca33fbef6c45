#pragma once

#include "data/services/plants/public/planting_edit.h"

namespace vd {

class GardenDatabase;

// Writes an edit back in one transaction: the crop and the variety only when one of their own
// fields changed (the change reaches every planting of them), the planting always. The planting's
// ratings are not touched: the form does not edit them.
EditOutcome savePlantingEdit(GardenDatabase& db, const PlantingListItem& original, const PlantingEdit& edit);

} // namespace vd
