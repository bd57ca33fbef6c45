#pragma once

#include "data/services/reminders/public/rainfed_deficit_plant.h"

#include <vector>

namespace vd {

class GardenDatabase;
class IrrigationAdvisor;
struct CropCatalogueMaps;
struct Planting;
struct UserProfileData;

// The active property's rain-fed plantings in deficit, largest deficit first: the week's ET
// times the crop's coefficient, less rain and the waterings logged, at least 0.2 in (0.4 in for
// a crop that drinks less than reference ET), with no rain coming. Empty without coordinates or an
// active property. `advisor` (one per run) is made here when not given.
std::vector<RainfedDeficitPlant> computeRainfedDeficitPlants(GardenDatabase& db,
                                                             const UserProfileData& profile,
                                                             IrrigationAdvisor* advisor = nullptr);
// The same over the active property's active plantings and the catalogue, read already.
std::vector<RainfedDeficitPlant>
computeRainfedDeficitPlants(GardenDatabase& db, const UserProfileData& profile, IrrigationAdvisor& advisor,
                            const std::vector<Planting>& plantings, const CropCatalogueMaps& catalogue);

} // namespace vd
