#include "data/api/apis.h"

#include "data/services/irrigation/irrigation_api.h"
#include "data/services/locations/places_api.h"
#include "data/services/planning/planning_api.h"
#include "data/services/plants/plants_api.h"
#include "data/services/plots/plots_api.h"

namespace vd {

std::shared_ptr<const Apis> buildApis(std::shared_ptr<GardenDatabase> db) {
    auto apis = std::make_shared<Apis>();
    apis->places = std::make_shared<PlacesApi>(db);
    apis->plots = std::make_shared<PlotsApi>(db);
    apis->planning = std::make_shared<PlanningApi>(db);
    apis->plants = std::make_shared<PlantsApi>(db);
    apis->irrigation = std::make_shared<IrrigationApi>(db);
    return apis;
}

} // namespace vd
