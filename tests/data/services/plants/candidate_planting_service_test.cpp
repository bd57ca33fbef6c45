/*
 * Checks how CandidatePlantingService turns stored plant observations into plantings. The fixture
 * gives every test a fresh database with two places, home being the active one, and two crops;
 * observe() adds observations whose defaults make them candidates, so a test names just what it
 * wants to differ. Tests go through candidates(), which pairs an observation with a matching crop,
 * to add() or skip(), and then read the tables to see what was written. Each service() call builds
 * a new service over the same database, so what one call leaves for the next goes through the
 * tables.
 */
#include "data/services/plants/candidate_planting_service.h"

#include "data/errors.h"
#include "data/repositories/active_property_repository.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class CandidatePlantingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlace(db(), QStringLiteral("farm"), QStringLiteral("Farm"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"),
                            .name = QStringLiteral("Tomato"),
                            .latinName = QStringLiteral("Solanum lycopersicum")});
        // Inserted straight into the table, so Basil gets neither a latin name nor the default
        // variety that addPlantCrop gives Tomato. The spaces around the name make a match depend
        // on trimming.
        db().crops().insert(CropsCompanion{.id = QStringLiteral("bas"), .name = QStringLiteral(" Basil ")});
    }
    GardenDatabase& db() { return temp.db(); }
    // The taxon id is ten times inatId, so observation 7 has taxon 70 and a crop made from it
    // carries the reference inat:70. The time is 15:00, which keeps it apart from the noon that
    // asDate() gives.
    void observe(const char* id, qint64 inatId, const char* scientific, std::optional<QString> common,
                 std::optional<QString> iconic = QStringLiteral("Plantae"), bool captive = true,
                 const char* property = "home", int day = 1, bool obscured = false) {
        db().inatObservations().insert(
            InatObservationsCompanion{.id = QString::fromLatin1(id),
                                      .propertyId = QString::fromLatin1(property),
                                      .inatId = inatId,
                                      .taxonId = inatId * 10,
                                      .scientificName = QString::fromLatin1(scientific),
                                      .commonName = common,
                                      .iconicTaxon = iconic,
                                      .observedOn = test::day(2025, 5, day, 15),
                                      .latitude = 10.5,
                                      .longitude = 20.25,
                                      .obscured = obscured,
                                      .captive = captive});
    }
    // The counter lives in the fixture, so ids stay unique across the several services one test
    // builds. The id maker captures the fixture pointer and must not outlive it.
    CandidatePlantingService service() {
        return CandidatePlantingService(db(), [this] { return QStringLiteral("id-%1").arg(++ids); });
    }
    static QString notes(const InatObservation& o) { return QStringLiteral("obs %1").arg(o.inatId); }
    // Moves a time to noon of its own day, so a planting that starts at 12:00 shows that add()
    // used this function and not the raw observation time.
    static QDateTime asDate(const QDateTime& t) { return QDateTime(t.date(), QTime(12, 0)); }
    TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
    int ids = 0;
};

// o1 finds Tomato by its latin name although the case differs, and o2 finds Basil by its common
// name, as Basil has no latin name to compare. Three rows drop out: wild for not being captive,
// other for belonging to farm, hen for being a bird. The rest come by observation day: 3, 2, 1.
TEST_F(CandidatePlantingServiceTest, ListsUndecidedCultivatedPlantsNewestFirstWithTheirCrop) {
    observe("o1", 1, "SOLANUM LYCOPERSICUM", std::nullopt, QStringLiteral("Plantae"), true, "home", 1);
    observe("o2", 2, "Ocimum basilicum", QStringLiteral(" basil "), QStringLiteral("Plantae"), true, "home",
            3);
    observe("wild", 3, "Quercus robur", std::nullopt, QStringLiteral("Plantae"), false);
    observe("other", 4, "Quercus robur", std::nullopt, QStringLiteral("Plantae"), true, "farm");
    observe("hen", 5, "Gallus gallus", QStringLiteral("Chicken"), QStringLiteral("Aves"));
    observe("new", 6, "Pleurotus ostreatus", std::nullopt, QStringLiteral("Fungi"), true, "home", 2);
    const auto list = service().candidates();
    // An ASSERT, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].observation.id, QStringLiteral("o2"));
    EXPECT_EQ(list[0].crop->id, QStringLiteral("bas"));
    EXPECT_EQ(list[1].observation.id, QStringLiteral("new"));
    EXPECT_FALSE(list[1].crop);
    EXPECT_EQ(list[2].crop->id, QStringLiteral("tom"));
    EXPECT_EQ(service().candidateCount(), 3);
}

TEST_F(CandidatePlantingServiceTest, AddingCreatesCropVarietyAndPlantingTogether) {
    // The common name is present but null, so the new crop has to take its name from the
    // scientific one. The observation is also obscured, and its latitude is still copied to the
    // planting.
    observe("fun", 7, "Pleurotus ostreatus", QString(), QStringLiteral("Fungi"), true, "home", 4, true);
    const auto candidate = service().candidates().front();
    const auto added = service().add(candidate, notes, asDate);
    ASSERT_TRUE(added);
    const Crop crop = *db().crops().findById(added->cropId);
    EXPECT_EQ(crop.name, QStringLiteral("Pleurotus ostreatus"));
    EXPECT_EQ(crop.plantUse, PlantUse::mushroom);
    EXPECT_EQ(crop.source, SourceKind::api);
    EXPECT_EQ(crop.sourceRef, QStringLiteral("inat:70"));
    const Variety v = *db().varieties().findById(added->varietyId);
    EXPECT_EQ(v.name, QStringLiteral("Unspecified"));
    EXPECT_TRUE(v.isDefault);
    const Planting p = plantingOf(db(), added->plantingId);
    EXPECT_EQ(p.startedMethod, StartedMethod::purchased);
    EXPECT_EQ(p.startedDate, QDateTime(QDate(2025, 5, 4), QTime(12, 0)));
    EXPECT_EQ(p.propertyId, QStringLiteral("home"));
    EXPECT_EQ(p.latitude, 10.5);
    EXPECT_EQ(p.notes, QStringLiteral("obs 7"));
    // add() also writes the planting's id back into the observation, which then no longer counts
    // as undecided.
    EXPECT_EQ(db().inatObservations().findById(QStringLiteral("fun"))->plantingId, added->plantingId);
    EXPECT_TRUE(service().candidates().empty());
}

TEST_F(CandidatePlantingServiceTest, AMatchedCropReusesItsDefaultVariety) {
    observe("o1", 1, "Solanum lycopersicum", std::nullopt);
    const auto added = service().add(service().candidates().front(), notes, asDate);
    EXPECT_EQ(added->varietyId, QStringLiteral("tom-unspec"));
    EXPECT_EQ(db().crops().count(), 2);
    EXPECT_EQ(service().openPlantingsOf(QStringLiteral("tom")).size(), 1u);
}

TEST_F(CandidatePlantingServiceTest, AnimalsAreRefusedAndAFailedAddLeavesNothing) {
    // Built by hand, since candidates() leaves birds out: add() has to refuse it by itself, with
    // an empty result and not an exception.
    PlantingCandidate hen;
    hen.observation.id = QStringLiteral("hen");
    hen.observation.iconicTaxon = QStringLiteral("Aves");
    EXPECT_FALSE(service().add(hen, notes, asDate));

    observe("o9", 9, "Allium cepa", QStringLiteral("Onion"));
    // The trigger aborts the planting insert, while Allium cepa matches no crop and so needs a new
    // crop and variety too. The counts of 2 and 1 afterwards are those of the fixture: whatever
    // add() wrote before the failure has to be undone with it.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON plantings BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(service().add(service().candidates().front(), notes, asDate), SqliteError);
    EXPECT_EQ(db().crops().count(), 2);
    EXPECT_EQ(db().varieties().count(), 1);
}

TEST_F(CandidatePlantingServiceTest, SkippedObservationsStayOut) {
    observe("o1", 1, "Solanum lycopersicum", std::nullopt);
    service().skip(QStringLiteral("o1"));
    EXPECT_TRUE(service().candidates().empty());
    // A skip is stored as the word skipped in the column that otherwise holds a planting id, so
    // code that follows this column must expect a value with no planting behind it.
    EXPECT_EQ(db().inatObservations().findById(QStringLiteral("o1"))->plantingId, QStringLiteral("skipped"));
}

} // namespace
} // namespace vd
