/*
 * Checks that finishing onboarding can be repeated after a failure without storing anything twice.
 * A finish first stores the profile with its place, then runs the catalogue step, and its report
 * names the stage that failed. Tests break the first stage with a database trigger and the second
 * with a seeding function that throws, then call finish again on the same service. The last test
 * also watches the global start-up slot, which the finish that makes the profile fires on another
 * thread.
 */
#include "data/services/onboarding/initial_setup_service.h"

#include "data/core_test_rows.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/startup/public/startup_services.h"
#include "support/wait_until.h"

#include <QScopeGuard>
#include <QThread>
#include <atomic>

namespace vd {
namespace {

class InitialSetupServiceTest : public test::CoreServicesTest {
protected:
    static InitialProfileAnswers answers() {
        InitialProfileAnswers a;
        a.displayName = QStringLiteral("Sam");
        a.latitude = 39.7;
        a.longitude = -105.0;
        a.countryCode = QStringLiteral("US");
        return a;
    }
    // A catalogue step that fails the first `failures` times.
    InitialSetupService::Seeding seeding(int failures) {
        // The function captures the fixture and counts a run before deciding to fail. With
        // failures set to 1, run 1 throws and run 2 passes, so the count includes failed runs.
        return [this, failures](GardenDatabase&) {
            ++seedRuns;
            if (seedRuns <= failures)
                throw std::runtime_error("catalogue file unreadable");
        };
    }
    int count(const char* table) {
        // The table name is joined into the SQL because a name can't be bound as a parameter; pass
        // fixed names only.
        return static_cast<int>(
            db().selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table))
                ->integer(QStringLiteral("n")));
    }
    int seedRuns = 0;
};

TEST_F(InitialSetupServiceTest, FinishStoresOneProfileAndPlaceThenTheCatalogue) {
    InitialSetupService service(db(), seeding(0));
    const InitialSetupReport report = service.finish(answers());
    ASSERT_TRUE(report.succeeded());
    EXPECT_TRUE(report.createdProfile);
    EXPECT_EQ(count("user_profile"), 1);
    EXPECT_EQ(count("properties"), 1);
    EXPECT_EQ(seedRuns, 1);
    // The new place is also stored as the active one, not merely added to the table.
    EXPECT_TRUE(ActivePropertyRepository(db()).storedId().has_value());
}

TEST_F(InitialSetupServiceTest, AFinishAfterACatalogueFailureAddsNoSecondProfile) {
    InitialSetupService service(db(), seeding(1));
    const InitialSetupReport first = service.finish(answers());
    EXPECT_EQ(first.failure, InitialSetupReport::Failure::catalogue);
    EXPECT_EQ(first.error.errorText, QStringLiteral("catalogue file unreadable"));
    // The catalogue failed after the profile was stored, so the report carries both the failure
    // and the profile's id.
    ASSERT_TRUE(first.profileId);

    const InitialSetupReport second = service.finish(answers());
    EXPECT_TRUE(second.succeeded());
    EXPECT_FALSE(second.createdProfile);
    // The second finish picks up the stored profile and its id, and goes straight on to the
    // catalogue step, which is run again.
    EXPECT_EQ(second.profileId, first.profileId);
    EXPECT_EQ(count("user_profile"), 1);
    EXPECT_EQ(count("properties"), 1);
    EXPECT_EQ(seedRuns, 2);
}

TEST_F(InitialSetupServiceTest, AFailedProfileLeavesNothingAndSkipsTheCatalogue) {
    // The trigger aborts the insert of the place. The profile must then be gone too, since a
    // profile without its place would be taken as finished by the next attempt.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_place BEFORE INSERT ON properties BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    InitialSetupService service(db(), seeding(0));
    const InitialSetupReport report = service.finish(answers());
    EXPECT_EQ(report.failure, InitialSetupReport::Failure::profile);
    EXPECT_FALSE(report.profileId);
    EXPECT_EQ(count("user_profile"), 0);
    // The catalogue step isn't tried once the profile stage has failed.
    EXPECT_EQ(seedRuns, 0);

    db().execute(QStringLiteral("DROP TRIGGER refuse_place"));
    EXPECT_TRUE(service.finish(answers()).succeeded());
    EXPECT_EQ(count("user_profile"), 1);
}

TEST_F(InitialSetupServiceTest, AProfileStoredAnotherWayIsKept) {
    addProfile(QStringLiteral("restored"));
    const InitialSetupReport report = InitialSetupService(db(), seeding(0)).finish(answers());
    EXPECT_TRUE(report.succeeded());
    EXPECT_EQ(report.profileId, QStringLiteral("restored"));
    EXPECT_EQ(count("user_profile"), 1);
    // A profile that is already there is left alone, and no place is made from the answers either.
    EXPECT_EQ(count("properties"), 0);
}

// The start-up cycle found no profile and the next one is hours away: the finish that makes the
// profile starts one cycle, off the finishing thread; a failed or repeated finish starts none.
TEST_F(InitialSetupServiceTest, TheFinishThatMakesTheProfileStartsOneCycle) {
    auto& slot = StartupServices::instance().runPeriodicCycle;
    const auto saved = slot;
    // The slot is global to the process. The guard puts it back even if an assertion ends the test
    // early; otherwise later tests would call a function whose captured locals are gone.
    const auto restore = qScopeGuard([&] { slot = saved; });
    std::atomic<int> cycles = 0;
    std::atomic<bool> onFinishingThread = false;
    QThread* const finishing = QThread::currentThread();
    slot = [&] {
        // The flag is written before the counter rises, so whoever sees the count reach 1 also
        // sees the final flag.
        onFinishingThread = QThread::currentThread() == finishing;
        ++cycles;
    };

    db().execute(QStringLiteral("CREATE TRIGGER refuse_place BEFORE INSERT ON properties BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    // Three finishes follow: the first fails at the profile, the second makes it but fails at the
    // catalogue, the third succeeds. Only the second may start a cycle.
    InitialSetupService service(db(), seeding(1));
    EXPECT_EQ(service.finish(answers()).failure, InitialSetupReport::Failure::profile);
    db().execute(QStringLiteral("DROP TRIGGER refuse_place"));
    EXPECT_EQ(service.finish(answers()).failure, InitialSetupReport::Failure::catalogue)
        << "the profile is made: the weather need not wait for the catalogue";
    ASSERT_TRUE(test::waitUntil([&] { return cycles == 1; }));
    EXPECT_FALSE(onFinishingThread);
    EXPECT_TRUE(service.finish(answers()).succeeded());
    // A cycle started by mistake would run on another thread, so it gets a moment to show up
    // before the count is checked.
    QThread::msleep(50);
    EXPECT_EQ(cycles, 1) << "a finish that found the profile starts none";
}

} // namespace
} // namespace vd
