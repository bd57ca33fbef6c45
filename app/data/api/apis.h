#pragma once

#include <memory>

namespace vd {

class AdvisoriesApi;
class ApiaryApi;
class AssistantApi;
class BackupApi;
class CatalogueApi;
class GardenDatabase;
class IrrigationApi;
class NativesApi;
class PacketsApi;
class PlacesApi;
class PlanningApi;
class PlantImportApi;
class PlantsApi;
class PlotsApi;
class SyncApi;

// Every domain's façade, built once for one garden file: the one door from the screens to the
// data. Screens reach it through `apisProvider`; tests build it over their own file.
struct Apis {
    std::shared_ptr<PlacesApi> places;
    std::shared_ptr<ApiaryApi> apiary;
    std::shared_ptr<SyncApi> sync;
    std::shared_ptr<AssistantApi> assistant;
    std::shared_ptr<BackupApi> backup;
    std::shared_ptr<PlotsApi> plots;
    std::shared_ptr<PlanningApi> planning;
    std::shared_ptr<PlantsApi> plants;
    std::shared_ptr<IrrigationApi> irrigation;
    std::shared_ptr<CatalogueApi> catalogue;
    std::shared_ptr<NativesApi> natives;
    std::shared_ptr<PlantImportApi> plantImport;
    std::shared_ptr<PacketsApi> packets;
    std::shared_ptr<AdvisoriesApi> advisories;
};

// The composition root: the façades over `db`, which they keep open for as long as they live.
std::shared_ptr<const Apis> buildApis(std::shared_ptr<GardenDatabase> db);

} // namespace vd
