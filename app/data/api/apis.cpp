#include "data/api/apis.h"

#include "data/services/animals/animals_api.h"
#include "data/services/api_keys/api_keys_api.h"
#include "data/services/apiary/apiary_api.h"
#include "data/services/dashboard/dashboard_api.h"
#include "data/services/fertilizer/fertilizer_api.h"
#include "data/services/hives/hives_api.h"
#include "data/services/irrigation/irrigation_api.h"
#include "data/services/locations/places_api.h"
#include "data/services/notifications/notifications_api.h"
#include "data/services/onboarding/onboarding_api.h"
#include "data/services/planning/planning_api.h"
#include "data/services/plots/plots_api.h"
#include "data/services/recommendation/recommendation_api.h"
#include "data/services/reminders/reminders_api.h"
#include "data/services/settings/settings_api.h"
#include "data/services/soil/soil_api.h"
#include "data/services/startup/startup_api.h"
#include "data/services/tasks/tasks_api.h"
#include "data/services/weather/weather_api.h"

namespace vd {

std::shared_ptr<const Apis> buildApis(std::shared_ptr<GardenDatabase> db) {
    auto apis = std::make_shared<Apis>();
    apis->animals = std::make_shared<AnimalsApi>(db);
    apis->apiKeys = std::make_shared<ApiKeysApi>(db);
    apis->apiary = std::make_shared<ApiaryApi>(db);
    apis->dashboard = std::make_shared<DashboardApi>(db);
    apis->fertilizer = std::make_shared<FertilizerApi>(db);
    apis->hives = std::make_shared<HivesApi>(db);
    apis->irrigation = std::make_shared<IrrigationApi>(db);
    apis->notifications = std::make_shared<NotificationsApi>();
    apis->onboarding = std::make_shared<OnboardingApi>(db);
    apis->places = std::make_shared<PlacesApi>(db);
    apis->planning = std::make_shared<PlanningApi>(db);
    apis->plots = std::make_shared<PlotsApi>(db);
    apis->recommendation = std::make_shared<RecommendationApi>(db);
    apis->reminders = std::make_shared<RemindersApi>(db);
    apis->settings = std::make_shared<SettingsApi>(db);
    apis->soil = std::make_shared<SoilApi>(db);
    apis->startup = std::make_shared<StartupApi>();
    apis->tasks = std::make_shared<TasksApi>(db);
    apis->weather = std::make_shared<WeatherApi>(db);
    return apis;
}

} // namespace vd
