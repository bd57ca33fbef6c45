#include "data/services/onboarding/initial_setup_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/crash_log.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/scheduler/cycle_pool.h"
#include "data/services/startup/public/startup_services.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vd {

InitialSetupService::InitialSetupService(GardenDatabase& database)
    : InitialSetupService(database, [](GardenDatabase& db) { SeedLoader(db).seedIfEmpty(); }) {}

InitialSetupService::InitialSetupService(GardenDatabase& database, Seeding seeding)
    : m_db(database)
    , m_seeding(std::move(seeding)) {}

InitialSetupReport InitialSetupService::finish(const InitialProfileAnswers& answers) {
    InitialSetupReport report;
    try {
        // The check and the insert share one transaction, so two finishes cannot both insert.
        m_db.transaction([&] {
            UserProfileRepository profiles(m_db);
            if (const auto existing = profiles.loadProfile()) {
                report.profileId = existing->id;
                return;
            }
            report.profileId = profiles.createInitialProfile(answers);
            report.createdProfile = true;
        });
    } catch (...) {
        report.failure = InitialSetupReport::Failure::profile;
        report.error = failureOf(std::current_exception());
        report.profileId.reset();
        report.createdProfile = false;
        return report;
    }
    try {
        m_seeding(m_db);
    } catch (...) {
        report.failure = InitialSetupReport::Failure::catalogue;
        report.error = failureOf(std::current_exception());
    }
    if (report.createdProfile)
        startFirstCycle();
    return report;
}

void InitialSetupService::startFirstCycle() {
    // The start-up cycle found no profile and the next is hours away: without this run a new
    // user sees no weather, forecast or reminder until then. Off this thread: it takes minutes.
    const auto cycle = StartupServices::instance().runPeriodicCycle;
    if (!cycle)
        return;
    (void)QtConcurrent::run(&cyclePool(), [cycle] {
        try {
            cycle();
        } catch (...) {
            CrashLog::instance().log(QStringLiteral("first periodic cycle"), std::current_exception());
        }
    });
}

} // namespace vd
