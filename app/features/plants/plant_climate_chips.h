#pragma once

// The plant header's chips that depend on the place and on the crop's hydroponic targets.

#include <QString>
#include <optional>

namespace vd {

struct PlantingListItem;
struct UserProfileData;

// The planting grows without soil: a hydroponic system, or a medium other than soil.
bool isSoillessPlanting(const PlantingListItem& item);
// "Great for hydroponics" or "Workable in hydroponics" for a crop with hydroponic targets, for a
// planting that is neither a mushroom nor already soilless; none otherwise.
std::optional<QString> hydroChipText(const PlantingListItem& item);
// The place's winters are colder than the variety's hardiest zone (by the extreme minimum when
// both are known, else by zone). Without a profile nothing is known, so no.
bool plantNeedsWinterProtection(const PlantingListItem& item, const std::optional<UserProfileData>& profile);

} // namespace vd
