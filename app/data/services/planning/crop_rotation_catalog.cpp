#include "data/services/planning/public/crop_rotation_catalog.h"

#include <array>

namespace vd {

namespace {

// In the declaration order of RotationFamily. Alliums carry soil-borne rots longer, so they rest
// a year more than the others.
constexpr std::array<RotationFamilyInfo, 10> kFamilies{{
    {"Nightshades", "Solanaceae", 3, "tomatoes, peppers, eggplant, potatoes"},
    {"Brassicas", "Brassicaceae", 3, "cabbage, broccoli, kale, radishes"},
    {"Cucurbits", "Cucurbitaceae", 3, "squash, cucumbers, melons, pumpkins"},
    {"Alliums", "Alliaceae", 4, "onions, garlic, leeks"},
    {"Legumes", "Fabaceae", 3, "beans, peas, peanuts"},
    {"Goosefoot family", "Amaranthaceae", 3, "beets, chard, spinach, quinoa"},
    {"Carrot family", "Apiaceae", 3, "carrots, celery, parsnips, fennel"},
    {"Daisy family", "Asteraceae", 3, "lettuce, chicory, artichokes"},
    {"Grasses", "Poaceae", 3, "sweet corn, wheat, oats, sorghum"},
    {"Buckwheat family", "Polygonaceae", 3, "buckwheat"},
}};

static_assert(kFamilies.size() == 10, "one row per RotationFamily value");

} // namespace

const RotationFamilyInfo& rotationFamilyInfo(RotationFamily family) {
    return kFamilies[static_cast<std::size_t>(enumIndex(family))];
}

} // namespace vd
