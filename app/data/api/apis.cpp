#include "data/api/apis.h"

#include "data/services/advisories/advisories_api.h"
#include "data/services/apiary/apiary_api.h"
#include "data/services/assistant/assistant_api.h"
#include "data/services/backup/backup_api.h"
#include "data/services/catalogue/catalogue_api.h"
#include "data/services/irrigation/irrigation_api.h"
#include "data/services/locations/places_api.h"
#include "data/services/natives/natives_api.h"
#include "data/services/packets/packets_api.h"
#include "data/services/planning/planning_api.h"
#include "data/services/plant_import/plant_import_api.h"
#include "data/services/plants/plants_api.h"
#include "data/services/plots/plots_api.h"
#include "data/services/sync/sync_api.h"

namespace vd {

std::shared_ptr<const Apis> buildApis(std::shared_ptr<GardenDatabase> db) {
    auto apis = std::make_shared<Apis>();
    apis->places = std::make_shared<PlacesApi>(db);
    apis->apiary = std::make_shared<ApiaryApi>(db);
    apis->sync = std::make_shared<SyncApi>(db);
    apis->assistant = std::make_shared<AssistantApi>();
    apis->backup = std::make_shared<BackupApi>(db);
    apis->plots = std::make_shared<PlotsApi>(db);
    apis->planning = std::make_shared<PlanningApi>(db);
    apis->plants = std::make_shared<PlantsApi>(db);
    apis->irrigation = std::make_shared<IrrigationApi>(db);
    apis->catalogue = std::make_shared<CatalogueApi>(db);
    apis->natives = std::make_shared<NativesApi>(db);
    apis->plantImport = std::make_shared<PlantImportApi>(db);
    apis->packets = std::make_shared<PacketsApi>(db);
    apis->advisories = std::make_shared<AdvisoriesApi>(db);
    return apis;
}

} // namespace vd
