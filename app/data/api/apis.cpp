#include "data/api/apis.h"

#include "data/services/advisories/advisories_api.h"
#include "data/services/api_keys/api_keys_api.h"
#include "data/services/apiary/apiary_api.h"
#include "data/services/assistant/assistant_api.h"
#include "data/services/backup/backup_api.h"
#include "data/services/care/care_api.h"
#include "data/services/fertilizer/fertilizer_api.h"
#include "data/services/hydroponics/hydroponics_api.h"
#include "data/services/irrigation/irrigation_api.h"
#include "data/services/locations/places_api.h"
#include "data/services/mushrooms/mushrooms_api.h"
#include "data/services/planning/planning_api.h"
#include "data/services/plant_names/plant_names_api.h"
#include "data/services/plants/plants_api.h"
#include "data/services/sync/sync_api.h"

namespace vd {

std::shared_ptr<const Apis> buildApis(std::shared_ptr<GardenDatabase> db) {
    auto apis = std::make_shared<Apis>();
    apis->places = std::make_shared<PlacesApi>(db);
    apis->apiary = std::make_shared<ApiaryApi>(db);
    apis->sync = std::make_shared<SyncApi>(db);
    apis->assistant = std::make_shared<AssistantApi>();
    apis->backup = std::make_shared<BackupApi>(db);
    apis->plants = std::make_shared<PlantsApi>(db);
    apis->planning = std::make_shared<PlanningApi>(db);
    apis->care = std::make_shared<CareApi>(db);
    apis->fertilizer = std::make_shared<FertilizerApi>(db);
    apis->hydroponics = std::make_shared<HydroponicsApi>(db);
    apis->irrigation = std::make_shared<IrrigationApi>(db);
    apis->mushrooms = std::make_shared<MushroomsApi>(db);
    apis->advisories = std::make_shared<AdvisoriesApi>();
    apis->apiKeys = std::make_shared<ApiKeysApi>();
    apis->plantNames = std::make_shared<PlantNamesApi>();
    return apis;
}

} // namespace vd
