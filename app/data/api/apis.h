#pragma once

#include <memory>

namespace vd {

class ApiaryApi;
class AssistantApi;
class BackupApi;
class GardenDatabase;
class PlacesApi;
class SyncApi;

// Every domain's façade, built once for one garden file: the one door from the screens to the
// data. Screens reach it through `apisProvider`; tests build it over their own file.
struct Apis {
    std::shared_ptr<PlacesApi> places;
    std::shared_ptr<ApiaryApi> apiary;
    std::shared_ptr<SyncApi> sync;
    std::shared_ptr<AssistantApi> assistant;
    std::shared_ptr<BackupApi> backup;
};

// The composition root: the façades over `db`, which they keep open for as long as they live.
std::shared_ptr<const Apis> buildApis(std::shared_ptr<GardenDatabase> db);

} // namespace vd
