#pragma once

#include "data/api/profile_types.h"
#include "data/api/result.h"
#include "data/services/onboarding/public/initial_setup_report.h"

#include <QFuture>
#include <memory>

namespace vd {

class GardenDatabase;

// The first start: what the set-up wizard writes.
class OnboardingApi {
public:
    explicit OnboardingApi(std::shared_ptr<GardenDatabase> db);

    // Writes the wizard's answers; the report says which part failed.
    QFuture<Result<InitialSetupReport>> finishSetup(InitialProfileAnswers answers) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
