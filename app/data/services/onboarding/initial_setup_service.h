#pragma once

#include "data/repositories/user_profile_repository.h"
#include "data/services/onboarding/public/initial_setup_report.h"

#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// The end of the first-run wizard: the profile and its first place, then the plant catalogue.
// Running it again after a failure never makes a second profile: once a profile is stored (by an
// earlier attempt or any other way) only the catalogue step runs again. Blocking: run it off
// the UI thread.
class InitialSetupService {
public:
    using Seeding = std::function<void(GardenDatabase&)>;

    explicit InitialSetupService(GardenDatabase& database);
    // Tests replace the catalogue step.
    InitialSetupService(GardenDatabase& database, Seeding seeding);

    // Once the profile is made, one periodic cycle starts on a worker thread (through the
    // start-up slot), so the first weather, forecast and reminders come at once.
    InitialSetupReport finish(const InitialProfileAnswers& answers);

private:
    static void startFirstCycle();

    GardenDatabase& m_db;
    Seeding m_seeding;
};

} // namespace vd
