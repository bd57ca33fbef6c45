/*
 * Checks the biodiversity card from stored rows to finished numbers, and the sync call that feeds
 * it. The first part decodes the stored benchmark text; the fixture then adds observations at two
 * places and reads the card's counts and recent list at a fixed time. The last test goes through
 * the public insights interface, which opens the same database file by its path, and compares a
 * failing sync with a working one.
 */
#include "data/services/insights/biodiversity_card_service.h"

#include "data/services/inaturalist/inat_fakes.h"
#include "data/services/insights/public/insights_api.h"
#include "data/tables/inat_observations_table.h"
#include "data/tables/inat_sync_state_table.h"
#include "platform/clock.h"
#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// The fixed present from which the observation ages below are counted.
const QDateTime kBioNow(QDate(2026, 6, 15), QTime(10, 0));

// Fractions are cut, not rounded, so 12.7 becomes 12. One entry that is not a number empties the
// whole list, since a partial benchmark would misstate the comparison. Text that is absent,
// malformed or not an array gives an empty list too, never an error.
TEST(BiodiversityBenchmark, DecodesWholeNumbersOrNothing) {
    struct Case {
        std::optional<QString> json;
        std::vector<int> benchmark;
    };
    const Case cases[] = {
        {QStringLiteral("[12.7, 3, 40]"), {12, 3, 40}},
        {QStringLiteral("[1, \"two\"]"), {}},
        {QStringLiteral("{\"a\": 1}"), {}},
        {QStringLiteral("not json"), {}},
        {std::nullopt, {}},
        {QStringLiteral("[]"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BiodiversityCardService::decodeBenchmark(c.json), c.benchmark)
            << c.json.value_or("none").toStdString();
}

// Two places with their own coordinates, so that a count can show whether it stays with one place
// or takes in both.
class BiodiversityCardServiceTest : public ::testing::Test {
protected:
    BiodiversityCardServiceTest() {
        test::addGardenProfile(db(), {.latitude = 45.0, .longitude = -93.0});
        test::addProperty(db(), QStringLiteral("home"), 0, 45.0, -93.0);
        test::addProperty(db(), QStringLiteral("cabin"), -10, 46.0, -94.0);
    }
    GardenDatabase& db() { return m_db.db(); }
    // The observation id doubles as the taxon id, so each row is a taxon of its own. A place of
    // nullopt stores an observation that belongs to no property.
    void observation(int id, std::optional<QString> place, const QDateTime& at) {
        db().inatObservations().insert(InatObservationsCompanion{.id = QStringLiteral("o%1").arg(id),
                                                                 .propertyId = place,
                                                                 .inatId = id,
                                                                 .taxonId = id,
                                                                 .scientificName = QStringLiteral("Turdus"),
                                                                 .observedOn = at});
    }
    // Holds the preferences from which the last test's user name is read.
    test::FakePlatform m_platform;
    ScopedClock m_clock{kBioNow};
    test::TempDatabase m_db;
    test::InatFakes m_fakes;
};

// The total has no age limit and takes the home rows plus the one without a place: 1, 2 and 4 make
// 3, while the cabin's row is left out. The recent list also applies the age limit, which removes
// row 2 and leaves two.
TEST_F(BiodiversityCardServiceTest, CountsTheActivePlacesObservationsAndKeepsThirtyDays) {
    observation(1, QStringLiteral("home"), kBioNow.addDays(-1));
    observation(2, std::nullopt, kBioNow.addDays(-30)); // exactly 30 days ago: left out
    observation(3, QStringLiteral("cabin"), kBioNow.addDays(-2));
    observation(4, QStringLiteral("home"), kBioNow.addDays(-29));
    // The benchmark "[5, 9.9]" reads as 5 and 9, by the same cutting as in the decoder test.
    db().inatSyncState().insert(
        InatSyncStateCompanion{.id = QStringLiteral("home"),
                               .propertyId = QStringLiteral("home"),
                               .countyName = QStringLiteral("Hennepin"),
                               .countyObserverSpeciesCountsJson = QStringLiteral("[5, 9.9]")});
    BiodiversityCardService service(db());
    const auto data = service.read(true);
    EXPECT_EQ(data.observationCount, 3);
    EXPECT_EQ(data.countyBenchmark, (std::vector<int>{5, 9}));
    EXPECT_EQ(data.countyName, QStringLiteral("Hennepin"));
    const auto recent = service.recentObservations(kBioNow);
    ASSERT_EQ(recent.size(), 2u);
    // Newest first: one day old, then 29 days old.
    EXPECT_EQ(recent[0].inatId, 1);
    EXPECT_EQ(recent[1].inatId, 4);
}

// A run that stores its failure in the sync state answers that failure, not success.
TEST_F(BiodiversityCardServiceTest, ASyncThatStoredAnErrorFails) {
    // Set before the call, because the sync needs a user whose observations it can ask for.
    m_platform.preferences->strings[QStringLiteral("apikey.inaturalistUsername")] = QStringLiteral("ana");
    m_fakes.json(QStringLiteral("/places/nearby"),
                 test::object(R"({"results":{"standard":[{"id":901,"admin_level":20,"name":"Hennepin"}]}})"));
    m_fakes.on(QStringLiteral("/observations"), {.status = 500});
    InsightsApi api(std::make_shared<GardenDatabase>(m_db.path()));
    auto failed = api.syncInaturalist();
    // The call returns a future, so its result is read after waiting for it.
    failed.waitForFinished();
    // Two levels of outcome: the outer result says that the call itself went through, the value
    // inside says whether the sync succeeded. The stored failure shows up in the inner one.
    ASSERT_TRUE(failed.result().ok());
    EXPECT_FALSE(failed.result().value().succeeded);
    ASSERT_TRUE(failed.result().value().error);
    EXPECT_TRUE(failed.result().value().error->contains(QLatin1String("500")));

    // The same interface object runs again with working routes, so the error stored by the first
    // run must not leak into the second. The places answer names no state and the observer list is
    // empty, and that still counts as success.
    m_fakes.json(QStringLiteral("/observations"), test::object(R"({"results":[]})"));
    m_fakes.json(QStringLiteral("/observations/species_counts"), test::object(R"({"total_results":5})"));
    m_fakes.json(QStringLiteral("/observations/observers"), test::object(R"({"results":[]})"));
    auto worked = api.syncInaturalist();
    worked.waitForFinished();
    ASSERT_TRUE(worked.result().ok());
    EXPECT_TRUE(worked.result().value().succeeded)
        << worked.result().value().error.value_or("").toStdString();
}

} // namespace
} // namespace vd
