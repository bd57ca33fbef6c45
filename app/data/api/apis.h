#pragma once

#include <memory>

namespace vd {

class ApiaryApi;
class AssistantApi;
class BackupApi;
class GardenDatabase;
class AdvisoriesApi;
class ApiKeysApi;
class CareApi;
class FertilizerApi;
class HydroponicsApi;
class IrrigationApi;
class MushroomsApi;
class PlacesApi;
class SyncApi;
class PlanningApi;
class PlantNamesApi;
class PlantsApi;

// Every domain's façade, built once for one garden file: the one door from the screens to the
// data. Screens reach it through `apisProvider`; tests build it over their own file.
struct Apis {
    std::shared_ptr<PlacesApi> places;
    std::shared_ptr<ApiaryApi> apiary;
    std::shared_ptr<SyncApi> sync;
    std::shared_ptr<AssistantApi> assistant;
    std::shared_ptr<BackupApi> backup;
    std::shared_ptr<PlantsApi> plants;
    std::shared_ptr<PlanningApi> planning;
    std::shared_ptr<CareApi> care;
    std::shared_ptr<FertilizerApi> fertilizer;
    std::shared_ptr<HydroponicsApi> hydroponics;
    std::shared_ptr<IrrigationApi> irrigation;
    std::shared_ptr<MushroomsApi> mushrooms;
    std::shared_ptr<AdvisoriesApi> advisories;
    std::shared_ptr<ApiKeysApi> apiKeys;
    std::shared_ptr<PlantNamesApi> plantNames;
};

// The composition root: the façades over `db`, which they keep open for as long as they live.
std::shared_ptr<const Apis> buildApis(std::shared_ptr<GardenDatabase> db);

} // namespace vd
