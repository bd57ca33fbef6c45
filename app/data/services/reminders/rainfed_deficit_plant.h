#pragma once

#include "data/services/reminders/public/rainfed_deficit_plant.h"

#include <functional>
#include <vector>

namespace vd {

class GardenDatabase;
class IrrigationAdvisor;
struct AmbientDailyAggregate;
struct CropCatalogueMaps;
class PropertyWatering;
struct Planting;
struct UserProfileData;

// What a run has read already: the active property's active plantings, the catalogue, how the
// property's plants are watered, and the station's days of the week before now there (asked only
// when some plant is rain-fed).
struct RainfedReads {
    const std::vector<Planting>& plantings;
    const CropCatalogueMaps& catalogue;
    const PropertyWatering& watering;
    std::function<const std::vector<AmbientDailyAggregate>&()> stationWeek;
};

// The active property's rain-fed plantings in deficit, largest deficit first: the week's ET
// times the crop's coefficient, less rain and the waterings logged, at least 0.2 in (0.4 in for
// a crop that drinks less than reference ET), with no rain coming. Empty without coordinates or an
// active property. `advisor` (one per run) is made here when not given.
std::vector<RainfedDeficitPlant> computeRainfedDeficitPlants(GardenDatabase& db,
                                                             const UserProfileData& profile,
                                                             IrrigationAdvisor* advisor = nullptr);
// The same over what the run has read.
std::vector<RainfedDeficitPlant> computeRainfedDeficitPlants(GardenDatabase& db,
                                                             const UserProfileData& profile,
                                                             IrrigationAdvisor& advisor,
                                                             const RainfedReads& reads);

} // namespace vd
