#pragma once

#include "data/repositories/crop_catalogue_maps.h"
#include "data/tables/plantings_table.h"

#include <QString>

namespace vd {

// How reminders name a planting.

// The variety's name; the crop's for a missing variety or the placeholder "Unspecified"; "Plant"
// without either.
QString plantingVarietyName(const Planting& planting, const CropCatalogueMaps& catalogue);
// The variety name, then " · " and the location text when there is one ("Tomato · Bed 2").
QString plantingWaterLabel(const Planting& planting, const CropCatalogueMaps& catalogue);
// The crop's name, after the quantity when that is 1 or more ("3 Basil").
QString plantingFeedLabel(const Planting& planting, const QString& cropName);
// The planting's crop, when its variety leads to one.
const Crop* plantingCrop(const Planting& planting, const CropCatalogueMaps& catalogue);

} // namespace vd
