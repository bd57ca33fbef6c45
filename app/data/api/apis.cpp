#include "data/api/apis.h"

#include "data/services/apiary/apiary_api.h"
#include "data/services/finance/finance_api.h"
#include "data/services/locations/places_api.h"

namespace vd {

std::shared_ptr<const Apis> buildApis(std::shared_ptr<GardenDatabase> db) {
    auto apis = std::make_shared<Apis>();
    apis->places = std::make_shared<PlacesApi>(db);
    apis->apiary = std::make_shared<ApiaryApi>(db);
    apis->finance = std::make_shared<FinanceApi>(db);
    return apis;
}

} // namespace vd
