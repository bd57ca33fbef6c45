#include "data/services/fertilizer/public/plant_care_context.h"

namespace vd {

std::optional<QString> PlantingCropContext::cropName() const {
    if (!complete())
        return std::nullopt;
    return crop->name;
}

bool PlantCareRules::isSoilless(const Planting& planting) {
    return planting.hydroSystem.has_value() ||
           (planting.growingMedium && *planting.growingMedium != GrowingMedium::soil);
}

} // namespace vd
