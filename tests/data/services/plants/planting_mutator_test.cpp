/*
 * Runs PlantingMutator against a temporary database and reads the affected rows back after each
 * call. The fixture supplies the mutator with a removal callback that logs into a shared list and
 * an id generator that counts upwards, so tests can see when files would be removed. Several tests
 * install a trigger that aborts writes to plantings, to show that a failing call throws and leaves
 * the other tables and the callback list untouched. Time comes from a fixed clock that some tests
 * move forward to tell a new stamp from an old one.
 */
#include "data/services/plants/planting_mutator.h"

#include "data/errors.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/planting_rows_table.h"
#include "data/tables/planting_year_ratings_table.h"
#include "platform/clock.h"
#include "support/change_recorder.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vd {
namespace {

using namespace vd::test;

class PlantingMutatorTest : public ::testing::Test {
protected:
    // Seeds two plantings of one crop: p1 with a quantity of 5, which does not count as planned,
    // and plan, which does. The place comes before the plots that lie in it.
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlot(db(), QStringLiteral("a"), QStringLiteral("home"), QStringLiteral("Bed A"));
        addPlot(db(), QStringLiteral("b"), QStringLiteral("home"), QStringLiteral("Bed B"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantRow(db(),
                    {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("tom-unspec"), .quantity = 5});
        addPlantRow(db(), {.id = QStringLiteral("plan"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .status = PlantingStatus::planned});
    }
    GardenDatabase& db() { return temp.db(); }
    // Builds a new mutator on each call. The callbacks capture the fixture, so the removal list
    // and the id counter carry on from one mutator to the next: uuid-1, uuid-2 and so on within a
    // test. The mutator must not outlive the fixture.
    PlantingMutator mutator() {
        return PlantingMutator(
            db(),
            [this](const QString& id, EntityType type) {
                // The row must be gone for good before its files go.
                removed.push_back({id, type, db().plantings().findById(id).has_value()});
            },
            [this] { return QStringLiteral("uuid-%1").arg(++uuids); });
    }
    QStringList linksOf(const QString& plantingId) {
        QStringList out;
        // Ordering by rowid returns the links in the order they were inserted, which lets a test
        // check the order of the plots and not just the set.
        for (const auto& row :
             db().select(QStringLiteral("SELECT zone_id FROM planting_zones WHERE planting_id = ? "
                                        "ORDER BY rowid"),
                         {plantingId}))
            out << row.text(QStringLiteral("zone_id"));
        return out;
    }
    // Oldest year first, so index 0 is the earliest rating.
    std::vector<PlantingYearRating> ratingsOf(const QString& plantingId) {
        return db().plantingYearRatings().select(QStringLiteral("planting_id = ?"), {plantingId},
                                                 QStringLiteral("year ASC"));
    }
    // A database that refuses one kind of write to plantings, to show what a failure leaves.
    void refuse(const char* event) {
        // The trigger runs per row, so a statement that matches no row still succeeds. Its name is
        // fixed, so a test can call this once only; a second CREATE would fail. Install it after
        // the test's own setup, which may need the same kind of write.
        db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE %1 ON plantings BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END")
                         .arg(QLatin1String(event)));
    }
    // One call of the removal callback. rowStillThere is looked up during the call, since a check
    // after the mutator returns could not tell which came first.
    struct Removed {
        QString id;
        EntityType type;
        bool rowStillThere;
    };
    TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
    std::vector<Removed> removed;
    int uuids = 0;
};

TEST_F(PlantingMutatorTest, SetPlotsReplacesTheLinksAndSetsTheFirstAsThePlot) {
    ChangeRecorder changes(db());
    // The repeated b is dropped at its second place, so b, a, b becomes the links b, a, and zoneId
    // takes the first of them.
    mutator().setPlots(QStringLiteral("p1"), {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(linksOf(QStringLiteral("p1")), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).zoneId, QStringLiteral("b"));
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).updatedAt, Clock::now());
    const auto heard = changes.take();
    EXPECT_TRUE(heard.contains(QStringLiteral("planting_zones")));
    EXPECT_TRUE(heard.contains(QStringLiteral("plantings")));

    // An empty list is valid: it removes the links and clears zoneId as well, so the two stay in
    // step.
    mutator().setPlots(QStringLiteral("p1"), {});
    EXPECT_TRUE(linksOf(QStringLiteral("p1")).isEmpty());
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("p1")).zoneId);
}

TEST_F(PlantingMutatorTest, SetPlotsIsOneTransaction) {
    linkPlot(db(), QStringLiteral("p1"), QStringLiteral("a"));
    // Only the update of plantings is refused; the link table would still accept changes. Finding
    // the old link to a therefore means that the replacement of the links was undone together with
    // the failed update.
    refuse("UPDATE");
    EXPECT_THROW(mutator().setPlots(QStringLiteral("p1"), {QStringLiteral("b")}), SqliteError);
    EXPECT_EQ(linksOf(QStringLiteral("p1")), QStringList{QStringLiteral("a")});
}

TEST_F(PlantingMutatorTest, ArchiveClearsRowSharesAndRecordsHarvestedOut) {
    linkPlot(db(), QStringLiteral("p1"), QStringLiteral("a"));
    db().plantingRows().insert(PlantingRowsCompanion{
        .plantingId = QStringLiteral("p1"), .rowLabel = QStringLiteral("R1"), .quantity = 5});
    // Stores a different reason beforehand, so that harvestedOut can only come from archive, which
    // overwrites whatever was there.
    db().plantings().update(PlantingsCompanion{.archivedReason = ArchivedReason::died},
                            QStringLiteral("id = 'p1'"));
    mutator().archive(QStringLiteral("p1"));
    const Planting p = plantingOf(db(), QStringLiteral("p1"));
    EXPECT_EQ(p.status, PlantingStatus::archived);
    EXPECT_EQ(p.archivedReason, ArchivedReason::harvestedOut);
    EXPECT_EQ(p.archivedAt, Clock::now());
    EXPECT_EQ(db().plantingRows().count(), 0);
    // Archiving drops the row shares but keeps the plot link, so it is still known where the
    // planting stood.
    EXPECT_EQ(linksOf(QStringLiteral("p1")), QStringList{QStringLiteral("a")});
}

TEST_F(PlantingMutatorTest, DeletePlannedDeletesOnlyPlannedPlantingsAndTheirPhotosAfterwards) {
    // p1 is not planned, so the call returns false and leaves no trace: the row stays, no
    // tombstone is written and the callback is not run.
    EXPECT_FALSE(mutator().deletePlanned(QStringLiteral("p1")));
    EXPECT_TRUE(db().plantings().findById(QStringLiteral("p1")));
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(db().deletedRows().count(), 0);

    EXPECT_TRUE(mutator().deletePlanned(QStringLiteral("plan")));
    EXPECT_FALSE(db().plantings().findById(QStringLiteral("plan")));
    const auto tombstone = db().deletedRows().selectOne(QStringLiteral("row_id = 'plan'"));
    ASSERT_TRUE(tombstone);
    EXPECT_EQ(tombstone->entityTable, QStringLiteral("plantings"));
    // The tombstone of a planned planting carries no payload, unlike that of a permanent delete,
    // which keeps the row's values.
    EXPECT_FALSE(tombstone->payloadJson);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].id, QStringLiteral("plan"));
    EXPECT_EQ(removed[0].type, EntityType::planting);
    EXPECT_FALSE(removed[0].rowStillThere);
}

TEST_F(PlantingMutatorTest, AFailedDeleteKeepsThePhotos) {
    // Blocks the last resort of both delete methods, the DELETE on plantings itself. Removed files
    // cannot be brought back by a rollback, so the callback must wait until the delete has gone
    // through, and no tombstone may remain for a row that still exists.
    refuse("DELETE");
    EXPECT_THROW(mutator().deletePlanned(QStringLiteral("plan")), SqliteError);
    EXPECT_THROW(mutator().deletePlantingPermanent(QStringLiteral("p1")), SqliteError);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(db().deletedRows().count(), 0);
    EXPECT_EQ(db().plantings().count(), 2);
}

TEST_F(PlantingMutatorTest, DeletePermanentTakesChildRowsAndKeepsTheRowInItsTombstone) {
    linkPlot(db(), QStringLiteral("p1"), QStringLiteral("a"));
    // Gives p1 a rating row besides its plot link, so that two kinds of child rows have to
    // disappear with it.
    mutator().setYearRating(QStringLiteral("p1"), PerformanceRating::good);
    // Starts listening only now, so the link and the rating made above are not mistaken for
    // changes of the delete.
    ChangeRecorder changes(db());
    EXPECT_TRUE(mutator().deletePlantingPermanent(QStringLiteral("p1")));
    EXPECT_FALSE(db().plantings().findById(QStringLiteral("p1")));
    EXPECT_TRUE(linksOf(QStringLiteral("p1")).isEmpty());
    EXPECT_TRUE(ratingsOf(QStringLiteral("p1")).empty());
    const auto tombstone = db().deletedRows().selectOne(QStringLiteral("row_id = 'p1'"));
    ASSERT_TRUE(tombstone && tombstone->payloadJson);
    // The payload is JSON keyed by column name, so variety_id and quantity can be read back after
    // the row is gone.
    const auto payload = nlohmann::json::parse(tombstone->payloadJson->toStdString());
    EXPECT_EQ(payload.at("variety_id"), "tom-unspec");
    EXPECT_EQ(payload.at("quantity"), 5);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_FALSE(removed[0].rowStillThere);
    const auto heard = changes.take();
    EXPECT_TRUE(heard.contains(QStringLiteral("plantings")));
    EXPECT_TRUE(heard.contains(QStringLiteral("planting_zones")));
    // A second delete finds no row, returns false and does not run the callback again.
    EXPECT_FALSE(mutator().deletePlantingPermanent(QStringLiteral("p1")));
    EXPECT_EQ(removed.size(), 1u);
}

TEST_F(PlantingMutatorTest, SingleFieldChanges) {
    auto m = mutator();
    m.setSuccessionEnabled(QStringLiteral("tom"), false);
    EXPECT_FALSE(db().crops().findById(QStringLiteral("tom"))->successionEnabled);

    struct MediumCase {
        std::optional<GrowingMedium> medium;
        bool keepsSystem;
    };
    // Only hydroponic and aquaponic keep the hydro system; any other medium, or none, clears it so
    // that no system is left on a planting that does not use one.
    for (const auto& c : std::vector<MediumCase>{{GrowingMedium::hydroponic, true},
                                                 {GrowingMedium::aquaponic, true},
                                                 {GrowingMedium::soil, false},
                                                 {GrowingMedium::otherSoilless, false},
                                                 {std::nullopt, false}}) {
        // Set again on every pass because the previous case may have cleared it. After soil, for
        // example, otherSoilless would otherwise find nothing to clear.
        db().plantings().update(PlantingsCompanion{.hydroSystem = HydroSystem::nft},
                                QStringLiteral("id = 'p1'"));
        m.setGrowingMedium(QStringLiteral("p1"), c.medium);
        const Planting p = plantingOf(db(), QStringLiteral("p1"));
        EXPECT_EQ(p.growingMedium, c.medium);
        EXPECT_EQ(p.hydroSystem.has_value(), c.keepsSystem)
            << (c.medium ? enumName(*c.medium).toStdString() : "none");
    }

    m.setGrowEnvironment(QStringLiteral("p1"), GrowEnvironment::lowTunnel);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).growEnvironment, GrowEnvironment::lowTunnel);
    m.setGrowEnvironment(QStringLiteral("p1"), std::nullopt);
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("p1")).growEnvironment);

    m.setNative(QStringLiteral("p1"), true);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).isNative, true);
    // Going back to no answer still counts as the user's decision, so the source stays user.
    m.setNative(QStringLiteral("p1"), std::nullopt);
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("p1")).isNative);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).nativeSource, NativeSource::user);

    m.setFeedingStageOverride(QStringLiteral("p1"), 2);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).feedingStageOverride, 2);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).feedingStageOverrideAt, Clock::now());
    // Moves the clock from 12:00 to 12:01, so the updatedAt checked below must come from the
    // clearing call and not from setting the override.
    Clock::setFixed(Clock::now().addSecs(60));
    m.setFeedingStageOverride(QStringLiteral("p1"), std::nullopt);
    const Planting cleared = plantingOf(db(), QStringLiteral("p1"));
    EXPECT_FALSE(cleared.feedingStageOverride);
    // The override and its time are cleared as a pair.
    EXPECT_FALSE(cleared.feedingStageOverrideAt);
    EXPECT_EQ(cleared.updatedAt, Clock::now());

    // Unknown ids change nothing and are no error.
    m.setNative(QStringLiteral("missing"), true);
    m.setPlots(QStringLiteral("missing"), {});
}

TEST_F(PlantingMutatorTest, YearRatings) {
    auto m = mutator();
    m.setYearRating(QStringLiteral("p1"), PerformanceRating::ok);
    // Both setters write the same rating for the year: the second call replaces ok in the 2025 row
    // and adds no other row, and the planting's own performanceRating follows.
    m.setPerformance(QStringLiteral("p1"), PerformanceRating::thrived);
    auto ratings = ratingsOf(QStringLiteral("p1"));
    ASSERT_EQ(ratings.size(), 1u);
    EXPECT_EQ(ratings[0].year, 2025);
    EXPECT_EQ(ratings[0].rating, PerformanceRating::thrived);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).performanceRating, PerformanceRating::thrived);

    // An archived planting rates the year it was archived; clearing a live one clears this year only.
    db().plantings().update(
        PlantingsCompanion{.status = PlantingStatus::archived, .archivedAt = day(2023, 9, 1)},
        QStringLiteral("id = 'p1'"));
    // The planting counts as archived on 1 September 2023, so poor goes to a new 2023 row while
    // thrived stays in 2025.
    m.setYearRating(QStringLiteral("p1"), PerformanceRating::poor);
    db().plantings().update(PlantingsCompanion{.status = PlantingStatus::active, .archivedAt = std::nullopt},
                            QStringLiteral("id = 'p1'"));
    // Active again, the planting is rated for 2025, so clearing removes that row and the
    // planting's own rating, and leaves 2023.
    m.setYearRating(QStringLiteral("p1"), std::nullopt);
    ratings = ratingsOf(QStringLiteral("p1"));
    ASSERT_EQ(ratings.size(), 1u);
    EXPECT_EQ(ratings[0].year, 2023);
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("p1")).performanceRating);

    // A planned planting is not rated, but clearing still works.
    db().plantingYearRatings().insert(PlantingYearRatingsCompanion{.id = QStringLiteral("r"),
                                                                   .plantingId = QStringLiteral("plan"),
                                                                   .year = 2025,
                                                                   .rating = PerformanceRating::ok});
    db().plantings().update(PlantingsCompanion{.performanceRating = PerformanceRating::ok},
                            QStringLiteral("id = 'plan'"));
    // Ignored without an error: the row inserted above still says ok, not good.
    m.setYearRating(QStringLiteral("plan"), PerformanceRating::good);
    EXPECT_EQ(ratingsOf(QStringLiteral("plan"))[0].rating, PerformanceRating::ok);
    m.setYearRating(QStringLiteral("plan"), std::nullopt);
    EXPECT_TRUE(ratingsOf(QStringLiteral("plan")).empty());
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("plan")).performanceRating);
    m.setYearRating(QStringLiteral("missing"), PerformanceRating::good);
}

TEST_F(PlantingMutatorTest, AYearRatingIsOneTransaction) {
    // The rating row lives in another table that the trigger does not guard, so its absence
    // afterwards shows that it is undone, or never written, when the planting cannot be updated.
    refuse("UPDATE");
    EXPECT_THROW(mutator().setYearRating(QStringLiteral("p1"), PerformanceRating::good), SqliteError);
    EXPECT_TRUE(ratingsOf(QStringLiteral("p1")).empty());
}

TEST_F(PlantingMutatorTest, MarkSownStartsAPlannedPlantingToday) {
    // Five days after the seeding, so a startedDate equal to now can only have been set by
    // markSown.
    Clock::setFixed(QDateTime(QDate(2025, 6, 20), QTime(9, 30)));
    // Starts from a coarser precision; sowing gives an exact date, so it has to become day.
    db().plantings().update(PlantingsCompanion{.startedDatePrecision = DatePrecision::month},
                            QStringLiteral("id = 'plan'"));
    ChangeRecorder changes(db());
    mutator().markSown(QStringLiteral("plan"));
    const Planting p = plantingOf(db(), QStringLiteral("plan"));
    EXPECT_EQ(p.status, PlantingStatus::active);
    EXPECT_EQ(p.startedDate, Clock::now());
    EXPECT_EQ(p.startedDatePrecision, DatePrecision::day);
    EXPECT_EQ(p.updatedAt, Clock::now());
    EXPECT_TRUE(changes.take().contains(QStringLiteral("plantings")));
}

TEST_F(PlantingMutatorTest, ArchivedReasonAndRestore) {
    mutator().archive(QStringLiteral("p1"));
    // Changes the reason only; the planting stays archived.
    mutator().setArchivedReason(QStringLiteral("p1"), ArchivedReason::killedByPests);
    Planting p = plantingOf(db(), QStringLiteral("p1"));
    EXPECT_EQ(p.archivedReason, ArchivedReason::killedByPests);
    EXPECT_EQ(p.status, PlantingStatus::archived);

    // Three days later, so updatedAt shows that restore stamps the row itself and does not keep
    // the time of archiving.
    Clock::setFixed(Clock::now().addDays(3));
    mutator().restore(QStringLiteral("p1"));
    p = plantingOf(db(), QStringLiteral("p1"));
    EXPECT_EQ(p.status, PlantingStatus::active);
    // Restoring clears the time and the reason of archiving, so an active planting does not carry
    // leftovers of its archived state.
    EXPECT_FALSE(p.archivedAt);
    EXPECT_FALSE(p.archivedReason);
    EXPECT_EQ(p.updatedAt, Clock::now());
}

// The detail screen shows the failure and the stored values; the row must still hold them.
TEST_F(PlantingMutatorTest, ARefusedStatusChangeIsThrownAndChangesNothing) {
    // Must run before refuse, since archiving is itself an update of plantings.
    mutator().archive(QStringLiteral("p1"));
    const Planting archived = plantingOf(db(), QStringLiteral("p1"));
    const Planting planned = plantingOf(db(), QStringLiteral("plan"));
    refuse("UPDATE");
    EXPECT_THROW(mutator().markSown(QStringLiteral("plan")), SqliteError);
    EXPECT_THROW(mutator().setArchivedReason(QStringLiteral("p1"), ArchivedReason::died), SqliteError);
    EXPECT_THROW(mutator().restore(QStringLiteral("p1")), SqliteError);
    // Compares the complete Planting values with the copies taken before the three refused calls,
    // not just the status.
    EXPECT_EQ(plantingOf(db(), QStringLiteral("plan")), planned);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")), archived);
}

} // namespace
} // namespace vd
