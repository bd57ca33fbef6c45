#pragma once

#include "data/repositories/user_profile_repository.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// How the end of the first-run setup went.
struct InitialSetupReport {
    enum class Failure { none, profile, catalogue };
    Failure failure = Failure::none;
    std::exception_ptr error{};         // what the failing step threw
    std::optional<QString> profileId{}; // the household's profile, once it exists
    bool createdProfile = false;        // this call wrote it

    bool succeeded() const { return failure == Failure::none; }
};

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
