#include "data/errors.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/animals/flock_records.h"
#include "data/services/animals/processing_service.h"
#include "data/services/animals/public/bird_traits_json.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/flock_events_table.h"
#include "data/tables/livestock_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "platform/clock.h"
#include "support/poultry_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kLifeNow(QDate(2026, 5, 20), QTime(10, 0));

class FlockLifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        PropertyTimeZone::clear();
        addLayersWithEggReminders(db(), kLifeNow);
        addHen(db(), {.id = "g5", .flockId = "f1", .acquired = QDate(2026, 1, 2), .groupSize = 5});
        db().birds().update(BirdsCompanion{.groupLabel = QStringLiteral("Pullets")}, "\"id\" = 'g5'");
        addHen(db(), {.id = "one", .flockId = "f1", .acquired = QDate(2026, 1, 2)});
    }
    void TearDown() override { PropertyTimeZone::clear(); }
    GardenDatabase& db() { return temp.db(); }
    ProcessingService processing() {
        return ProcessingService(db(), [this] { return QStringLiteral("new-%1").arg(++ids); });
    }
    Bird bird(const char* id) { return *db().birds().findById(QString::fromLatin1(id)); }
    int tombstones(const char* table) {
        return static_cast<int>(
            db().deletedRows().select("\"entity_table\" = ?", {QString::fromLatin1(table)}).size());
    }

    TempDatabase temp;
    ScopedClock clock{kLifeNow};
    int ids = 0;
};

TEST_F(FlockLifeCycleTest, ProcessingSplitsAGroupOrArchivesTheWholeRow) {
    const QDateTime day(QDate(2026, 5, 18), QTime(9, 0));
    const Bird split = processing().processBirds(
        "g5", {.dressedWeightLb = 9.5, .notes = QStringLiteral("  "), .processedDate = day, .quantity = 2});
    EXPECT_EQ(split.id, "new-1");
    EXPECT_EQ(split.groupSize, 2);
    EXPECT_EQ(split.groupLabel, "Pullets (processed)");
    EXPECT_EQ(split.status, BirdStatus::archived);
    EXPECT_EQ(split.archivedReason, ArchivedReason::processed);
    EXPECT_EQ(split.dressedWeightLb, 9.5);
    EXPECT_FALSE(split.processingNotes); // blank notes count as none
    EXPECT_EQ(bird("g5").groupSize, 3);
    EXPECT_EQ(bird("g5").status, BirdStatus::active);

    // The stored size counts, not what a page held: 3 remain, so 4 is refused.
    try {
        processing().processBirds("g5", {.processedDate = day, .quantity = 4});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "quantity must be between 1 and 3, got 4");
    }
    const Bird whole = processing().processBirds("g5", {.processedDate = day, .quantity = 3});
    EXPECT_EQ(whole.id, "g5");
    EXPECT_EQ(whole.groupSize, 3);
    EXPECT_EQ(whole.archivedAt, dateOnly(day));
    EXPECT_THROW(processing().processBirds("g5", {.processedDate = day, .quantity = 1}), StateError);
    EXPECT_EQ(db().birds().select().size(), 3u);
}

TEST_F(FlockLifeCycleTest, ProcessingRefusesQuantitiesOutsideTheGroup) {
    for (int quantity : {0, 2})
        EXPECT_THROW(processing().processBirds("one", {.processedDate = kLifeNow, .quantity = quantity}),
                     std::invalid_argument)
            << quantity;
    EXPECT_EQ(bird("one").status, BirdStatus::active);
    // Unlabelled group: "Processed batch"; a whole row clears an earlier weight and notes.
    db().birds().update(BirdsCompanion{.groupSize = std::int64_t{4},
                                       .dressedWeightLb = 3.0,
                                       .processingNotes = QStringLiteral("old")},
                        "\"id\" = 'one'");
    EXPECT_EQ(processing().processBirds("one", {.processedDate = kLifeNow, .quantity = 1}).groupLabel,
              "Processed batch");
    const Bird all = processing().processBirds("one", {.processedDate = kLifeNow, .quantity = 3});
    EXPECT_FALSE(all.dressedWeightLb);
    EXPECT_FALSE(all.processingNotes);
}

TEST_F(FlockLifeCycleTest, LivestockSplitKeepsItsPlace) {
    db().livestock().insert(LivestockCompanion{.id = "goats",
                                               .kind = LivestockKind::goat,
                                               .propertyId = QStringLiteral("home"),
                                               .groupSize = 4,
                                               .acquiredDate = kLifeNow});
    const auto split = processing().processLivestock("goats", {.processedDate = kLifeNow, .quantity = 1});
    EXPECT_EQ(split.propertyId, "home");
    EXPECT_EQ(split.groupLabel, "Processed batch");
    EXPECT_EQ(db().livestock().findById("goats")->groupSize, 3);
    try {
        processing().processLivestock("goats", {.processedDate = kLifeNow, .quantity = 3});
        processing().processLivestock("goats", {.processedDate = kLifeNow, .quantity = 1});
        FAIL();
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "Cannot process an already-archived livestock row.");
    }
}

TEST_F(FlockLifeCycleTest, ArchiveAndRestoreKeepTheProcessedFields) {
    FlockRecords records(db());
    records.archiveBird("g5", ArchivedReason::sold, QDateTime(QDate(2026, 5, 19), QTime(23, 30)));
    EXPECT_EQ(bird("g5").status, BirdStatus::archived);
    EXPECT_EQ(bird("g5").groupSize, 5); // a group is archived whole
    EXPECT_EQ(bird("g5").archivedAt, dateOnly(QDate(2026, 5, 19)));
    EXPECT_THROW(records.archiveBird("g5", ArchivedReason::sold, kLifeNow), StateError);
    EXPECT_THROW(records.archiveBird("gone", ArchivedReason::sold, kLifeNow), StateError);

    processing().processBirds(
        "one",
        {.dressedWeightLb = 4.0, .notes = QStringLiteral("ok"), .processedDate = kLifeNow, .quantity = 1});
    records.restoreBird("one");
    const Bird back = bird("one");
    EXPECT_EQ(back.status, BirdStatus::active);
    EXPECT_FALSE(back.archivedReason);
    EXPECT_FALSE(back.archivedAt);
    EXPECT_EQ(back.processedDate, kLifeNow);
    EXPECT_EQ(back.dressedWeightLb, 4.0);
    EXPECT_EQ(back.processingNotes, "ok");
}

TEST_F(FlockLifeCycleTest, FeedingPlanKeepsTheOtherTraits) {
    db().birds().update(BirdsCompanion{.breedingTraitsJson = QStringLiteral(R"({"combType":"rose","x":1})")},
                        "\"id\" = 'one'");
    FlockRecords records(db());
    records.setFeedingPlan("one", QStringLiteral("chickenMeat"));
    auto traits = BirdTraitsJson::decode(bird("one").breedingTraitsJson);
    EXPECT_EQ(traits.feedingPlan(), "chickenMeat");
    EXPECT_EQ(traits.text("combType"), "rose");
    records.setFeedingPlan("g5", QStringLiteral("chickenLayer3Stage"));
    records.setFeedingPlan("g5", std::nullopt);
    EXPECT_FALSE(bird("g5").breedingTraitsJson); // nothing left: none
    // Traits this build cannot read are not replaced by a plan alone.
    db().birds().update(BirdsCompanion{.breedingTraitsJson = QStringLiteral("{oops")}, "\"id\" = 'g5'");
    EXPECT_THROW(records.setFeedingPlan("g5", QStringLiteral("chickenMeat")), StateError);
    EXPECT_EQ(bird("g5").breedingTraitsJson, QStringLiteral("{oops"));
    // The edit form's suggestions: every stored leg colour once, trimmed, capitals first.
    addHen(db(), {.id = "l1", .flockId = "f1", .acquired = QDate(2026, 1, 2)});
    addHen(db(), {.id = "l2", .flockId = "f1", .acquired = QDate(2026, 1, 2)});
    db().birds().update(BirdsCompanion{.breedingTraitsJson = QStringLiteral(R"({"legColor":" Slate "})")},
                        "\"id\" = 'l1'");
    db().birds().update(BirdsCompanion{.breedingTraitsJson = QStringLiteral(R"({"legColor":"slate"})")},
                        "\"id\" = 'l2'");
    db().birds().update(BirdsCompanion{.breedingTraitsJson = QStringLiteral(R"({"legColor":"Slate"})")},
                        "\"id\" = 'g5'");
    EXPECT_EQ(records.usedLegColours(), (QStringList{"Slate", "slate"}));
    for (const char* broken : {"", "[1]", "{nope"})
        EXPECT_FALSE(BirdTraitsJson::decode(QString::fromLatin1(broken)).encode()) << broken;
}

TEST_F(FlockLifeCycleTest, ParentsAreNeverTheBirdNorItsDescendants) {
    addHen(db(),
           {.id = "chick", .flockId = "f1", .acquired = QDate(2026, 3, 1), .name = QStringLiteral("Chick")});
    addHen(db(),
           {.id = "grand", .flockId = "f1", .acquired = QDate(2026, 4, 1), .name = QStringLiteral("Grand")});
    addHen(db(), {.id = "roo",
                  .flockId = "f1",
                  .acquired = QDate(2026, 4, 1),
                  .sex = BirdSex::rooster,
                  .name = QStringLiteral("Roo")});
    addHen(db(), {.id = "who", .flockId = "f1", .acquired = QDate(2026, 4, 1), .sex = BirdSex::unknown});
    db().birds().update(BirdsCompanion{.motherId = QStringLiteral("one")}, "\"id\" = 'chick'");
    db().birds().update(BirdsCompanion{.fatherId = QStringLiteral("chick")}, "\"id\" = 'grand'");
    FlockRecords records(db());
    QStringList ids;
    for (const auto& c : records.parentCandidates("one"))
        ids << c.id;
    EXPECT_EQ(ids, (QStringList{"g5", "roo"})); // labels "Pullets", "Roo"
    EXPECT_THROW(records.editBird({.id = "one", .motherId = QStringLiteral("grand")}), std::invalid_argument);
    records.editBird({.id = "one",
                      .name = std::nullopt,
                      .fatherId = QStringLiteral("roo"),
                      .motherUnknownReason = ParentUnknownReason::pastureBreeding,
                      .fatherUnknownReason = ParentUnknownReason::aiUnknown});
    const Bird edited = bird("one");
    EXPECT_FALSE(edited.name);
    EXPECT_EQ(edited.fatherId, "roo");
    EXPECT_EQ(edited.motherUnknownReason, "pastureBreeding");
    EXPECT_FALSE(edited.fatherUnknownReason); // a chosen father needs no reason
}

TEST_F(FlockLifeCycleTest, DeletesLeaveTombstonesAndTakeTheirTreatment) {
    db().treatmentTypes().insert(TreatmentTypesCompanion{
        .id = "x", .name = QStringLiteral("Marek's"), .targetKind = TreatmentTargetKind::flock});
    db().flockEvents().insert(FlockEventsCompanion{
        .id = "vax", .flockId = "f1", .eventType = FlockEventType::vaccinated, .occurredAt = kLifeNow});
    db().treatments().insert(TreatmentsCompanion{.id = "t1",
                                                 .targetType = EntityType::flock,
                                                 .targetId = QStringLiteral("f1"),
                                                 .treatmentTypeId = QStringLiteral("x"),
                                                 .appliedAt = kLifeNow});
    db().treatments().insert(TreatmentsCompanion{.id = "t2",
                                                 .targetType = EntityType::flock,
                                                 .targetId = QStringLiteral("f1"),
                                                 .treatmentTypeId = QStringLiteral("x"),
                                                 .appliedAt = kLifeNow.addDays(-3)});
    addBirdEventOn(db(), "ill", "one", BirdEventType::illness, QDate(2026, 5, 1));
    addEggs(db(), {.id = "e1", .flockId = "f1", .day = QDate(2026, 5, 19), .count = 4});
    FlockRecords records(db());
    EXPECT_TRUE(records.deleteFlockEvent("vax"));
    EXPECT_FALSE(records.deleteFlockEvent("vax"));
    EXPECT_FALSE(db().treatments().findById("t1"));
    EXPECT_TRUE(db().treatments().findById("t2")); // another application stays
    EXPECT_EQ(tombstones("treatments"), 1);
    EXPECT_TRUE(records.deleteBirdEvent("ill"));
    EXPECT_TRUE(records.deleteEggLog("e1"));
    EXPECT_EQ(tombstones("flock_events"), 1);
    EXPECT_EQ(tombstones("bird_events"), 1);
    EXPECT_EQ(tombstones("egg_logs"), 1);
}

TEST_F(FlockLifeCycleTest, UndoOfAQuickEventRunsOnce) {
    db().flockEvents().insert(FlockEventsCompanion{
        .id = "fed", .flockId = "f1", .eventType = FlockEventType::fed, .occurredAt = kLifeNow});
    FlockRecords records(db());
    EXPECT_TRUE(records.undoQuickFlockEvent("fed"));
    EXPECT_FALSE(records.undoQuickFlockEvent("fed"));
    const auto rows = db().deletedRows().select("\"entity_table\" = 'flock_events'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows.front().payloadJson);
}

} // namespace
} // namespace vd
