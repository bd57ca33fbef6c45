#include "data/api/apis.h"

#include "data/services/apiary/apiary_api.h"
#include "data/services/assistant/assistant_api.h"
#include "data/services/backup/backup_api.h"
#include "data/services/locations/places_api.h"
#include "data/services/sync/sync_api.h"

namespace vd {

std::shared_ptr<const Apis> buildApis(std::shared_ptr<GardenDatabase> db) {
    auto apis = std::make_shared<Apis>();
    apis->places = std::make_shared<PlacesApi>(db);
    apis->apiary = std::make_shared<ApiaryApi>(db);
    apis->sync = std::make_shared<SyncApi>(db);
    apis->assistant = std::make_shared<AssistantApi>();
    apis->backup = std::make_shared<BackupApi>(db);
    return apis;
}

} // namespace vd
