#include "data/services/onboarding/public/onboarding_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/onboarding/initial_setup_service.h"

namespace vd {

OnboardingApi::OnboardingApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<InitialSetupReport>> OnboardingApi::finishSetup(InitialProfileAnswers answers) const {
    return onData(
        [db = m_db, answers = std::move(answers)] { return InitialSetupService(*db).finish(answers); });
}

} // namespace vd
