#include "data/services/apiary/hive_mutator.h"

#include "data/errors.h"
#include "data/repositories/apiary_repository.h"
#include "data/services/apiary/hive_queries.h"
#include "data/tables/apiaries_table.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/hive_location_periods_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/queens_table.h"
#include "data/tables/reminders_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kHiveWriteNow(QDate(2025, 6, 14), QTime(9, 30));

class HiveMutatorTest : public ::testing::Test {
protected:
    HiveMutatorTest() {
        addGardenProfile(db);
        addProperty(db, QStringLiteral("home"));
        addProperty(db, QStringLiteral("farm"), 1);
        db.apiaries().insert(
            ApiariesCompanion{.id = QStringLiteral("north"), .name = QStringLiteral("North")});
    }
    NewHive hiveNamed(const QString& name) {
        return NewHive{.name = name,
                       .establishedDate = QDateTime(QDate(2025, 4, 1), QTime(12, 0)),
                       .propertyId = QStringLiteral("home")};
    }
    int count(const char* table) {
        return int(db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QString::fromLatin1(table))
                       ->integer(QStringLiteral("n")));
    }
    void failInsertsInto(const char* table) {
        db.customStatement(
            QStringLiteral("CREATE TEMP TRIGGER fail_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                           "'refused'); END")
                .arg(QString::fromLatin1(table)));
    }
    std::optional<HiveLocationPeriod> openStay(const QString& hiveId) {
        return ApiaryRepository(db).openPeriod(hiveId);
    }

    ScopedClock clock{kHiveWriteNow};
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    QStringList removedPhotos;
    HiveMutator mutator{db, [this](const QString& id, EntityType) { removedPhotos << id; }};
};

// A hive never inspected is due its first inspection from the day it is added, under the key its
// inspections renew; a refused write leaves neither the hive nor the reminder.
TEST_F(HiveMutatorTest, ANewHiveIsDueItsFirstInspectionAtOnce) {
    const QString id = mutator.addHive(hiveNamed(QStringLiteral(" Clover ")));
    const auto rows = db.reminders().select(QStringLiteral("\"target_id\" = ?"), {id});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, QStringLiteral("Inspect Clover"));
    EXPECT_EQ(rows[0].body, QStringLiteral("No inspection on record yet. Time for a first walkthrough."));
    EXPECT_EQ(rows[0].scheduledFor, kHiveWriteNow);
    EXPECT_EQ(rows[0].targetType, EntityType::hive);
    EXPECT_EQ(rows[0].propertyId, QStringLiteral("home"));
    EXPECT_EQ(rows[0].notes, QStringLiteral("[hive-next-inspection-") + id + u']');

    failInsertsInto("reminders");
    EXPECT_ANY_THROW(mutator.addHive(hiveNamed(QStringLiteral("Ghost"))));
    EXPECT_EQ(count("hives"), 1);
}

TEST_F(HiveMutatorTest, ANewHiveJoinsItsYardWhateverTheCaseAndBelongsToThePlace) {
    NewHive hive = hiveNamed(QStringLiteral("  Amber  "));
    hive.yard.newYardName = QStringLiteral("  north ");
    HiveEquipment equipment;
    equipment.unit = EquipmentUnit::box;
    equipment.boxCount = 3;
    hive.equipment = equipment;
    hive.queen = NewQueenDetails{.name = QStringLiteral(" Maud "),
                                 .origin = QueenOrigin::raised,
                                 .purchasedFrom = QStringLiteral("Someone"),
                                 .introductionDate = QDateTime(QDate(2025, 5, 1), QTime(12, 0))};
    const QString id = mutator.addHive(hive);

    const Hive row = *db.hives().findById(id);
    EXPECT_EQ(row.name, QStringLiteral("Amber"));
    EXPECT_EQ(row.apiaryId, QStringLiteral("north"));
    EXPECT_EQ(row.propertyId, QStringLiteral("home"));
    EXPECT_EQ(row.equipmentJson, QStringLiteral(R"({"unit":"box","boxCount":3})"));
    EXPECT_EQ(row.equipmentUpdatedAt, kHiveWriteNow);
    EXPECT_EQ(count("apiaries"), 1);
    const auto queen = HiveQueries(db).currentQueen(id);
    ASSERT_TRUE(queen);
    EXPECT_EQ(queen->name, QStringLiteral("Maud"));
    EXPECT_FALSE(queen->purchasedFrom); // only for a bought or split queen

    NewHive another = hiveNamed(QStringLiteral("Birch"));
    another.yard.newYardName = QStringLiteral(" South ");
    const QString second = mutator.addHive(another);
    const auto south = db.apiaries().findById(*db.hives().findById(second)->apiaryId);
    EXPECT_EQ(south->name, QStringLiteral("South"));
    EXPECT_EQ(south->propertyId, QStringLiteral("home"));
}

TEST_F(HiveMutatorTest, ARefusedOrFailingAddLeavesNoHiveAndNoYard) {
    NewHive undated = hiveNamed(QStringLiteral("A"));
    undated.queen = NewQueenDetails{.name = QStringLiteral("Maud")};
    EXPECT_THROW(mutator.addHive(undated), InvalidDataException);
    NewHive unnamedBreed = hiveNamed(QStringLiteral("A"));
    unnamedBreed.queen = NewQueenDetails{.breed = BeeBreed::other, .introductionDate = kHiveWriteNow};
    EXPECT_THROW(mutator.addHive(unnamedBreed), InvalidDataException);

    failInsertsInto("queens");
    NewHive hive = hiveNamed(QStringLiteral("A"));
    hive.yard.newYardName = QStringLiteral("Brand new");
    hive.queen = NewQueenDetails{.introductionDate = kHiveWriteNow};
    EXPECT_ANY_THROW(mutator.addHive(hive));
    EXPECT_EQ(count("hives"), 0);
    EXPECT_EQ(count("apiaries"), 1);
}

TEST_F(HiveMutatorTest, EditArchiveAndRestore) {
    const QString id = mutator.addHive(hiveNamed(QStringLiteral("A")));
    mutator.editHive(id, HiveEdit{.name = QStringLiteral(" B "),
                                  .hiveType = HiveType::warre,
                                  .establishedDate = QDateTime(QDate(2024, 3, 2), QTime(12, 0)),
                                  .yard = {.apiaryId = QStringLiteral("north")},
                                  .notes = QStringLiteral("  "),
                                  .sunExposure = SunExposure::shade,
                                  .environmentalNotes = QStringLiteral(" near the coop ")});
    Hive row = *db.hives().findById(id);
    EXPECT_EQ(row.name, QStringLiteral("B"));
    EXPECT_EQ(row.hiveType, HiveType::warre);
    EXPECT_EQ(row.apiaryId, QStringLiteral("north"));
    EXPECT_FALSE(row.notes);
    EXPECT_EQ(row.environmentalNotes, QStringLiteral("near the coop"));
    EXPECT_EQ(row.propertyId, QStringLiteral("home"));

    mutator.archiveHive(id, ArchivedReason::diedOut);
    EXPECT_TRUE(HiveQueries(db).activeHives(QStringLiteral("home")).empty());
    row = *db.hives().findById(id);
    EXPECT_EQ(row.status, HiveStatus::archived);
    EXPECT_EQ(row.archivedReason, ArchivedReason::diedOut);
    mutator.restoreHive(id);
    row = *db.hives().findById(id);
    EXPECT_EQ(row.status, HiveStatus::active);
    EXPECT_FALSE(row.archivedReason);
}

TEST_F(HiveMutatorTest, MovesAwayHomeAndBack) {
    const QString id = mutator.addHive(hiveNamed(QStringLiteral("A")));
    const QDateTime threeDaysBack = QDateTime(kHiveWriteNow.date().addDays(-3), QTime(12, 0));
    mutator.moveAway(id, {.apiaryId = QStringLiteral("north")}, HiveMovePurpose::pollination, threeDaysBack);
    auto stay = openStay(id);
    ASSERT_TRUE(stay);
    EXPECT_EQ(stay->startedAt, threeDaysBack);
    EXPECT_EQ(stay->label, QStringLiteral("North"));
    EXPECT_EQ(stay->purpose, HiveMovePurpose::pollination);
    EXPECT_EQ(stay->destinationApiaryId, QStringLiteral("north"));

    // A new place matching a yard but for case is that yard, which gets the position it lacked.
    mutator.moveToNewHome(id,
                          {.newPlaceName = QStringLiteral(" NORTH "), .latitude = 48.1, .longitude = 11.5});
    EXPECT_FALSE(openStay(id));
    EXPECT_EQ(db.hives().findById(id)->apiaryId, QStringLiteral("north"));
    EXPECT_EQ(db.apiaries().findById(QStringLiteral("north"))->latitude, 48.1);
    EXPECT_EQ(count("apiaries"), 1);
    EXPECT_EQ(count("hive_location_periods"), 1);

    EXPECT_THROW(mutator.moveAway(id, {.newPlaceName = QStringLiteral("  ")}, std::nullopt, kHiveWriteNow),
                 InvalidDataException);
    mutator.moveAway(id, {.newPlaceName = QStringLiteral("Almonds")}, std::nullopt, kHiveWriteNow);
    ASSERT_TRUE(openStay(id));
    mutator.returnHome(id);
    EXPECT_FALSE(openStay(id));
}

TEST_F(HiveMutatorTest, AHomeMoveFailingHalfwayKeepsTheStayOpenAndMakesNoYard) {
    const QString id = mutator.addHive(hiveNamed(QStringLiteral("A")));
    mutator.moveAway(id, {.apiaryId = QStringLiteral("north")}, std::nullopt, kHiveWriteNow.addDays(-2));
    db.customStatement(
        QStringLiteral("CREATE TEMP TRIGGER fail_home BEFORE UPDATE OF apiary_id ON hives BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_ANY_THROW(mutator.moveToNewHome(id, {.newPlaceName = QStringLiteral("Elsewhere")}));
    ASSERT_TRUE(openStay(id));
    EXPECT_EQ(count("apiaries"), 1);
}

TEST_F(HiveMutatorTest, APermanentMoveEndsTheStayAndChangesThePlace) {
    const QString id = mutator.addHive(hiveNamed(QStringLiteral("A")));
    mutator.moveAway(id, {.apiaryId = QStringLiteral("north")}, std::nullopt, kHiveWriteNow.addDays(-2));
    EXPECT_EQ(mutator.moveToProperty(id, QStringLiteral("farm")), PropertyMoveOutcome::moved);
    EXPECT_EQ(db.hives().findById(id)->propertyId, QStringLiteral("farm"));
    EXPECT_FALSE(openStay(id));
}

TEST_F(HiveMutatorTest, DeletesLeaveATombstoneAndTakeThePhotosAfterwards) {
    const QString id = mutator.addHive(hiveNamed(QStringLiteral("A")));
    addInspection(db, QStringLiteral("i1"), id, kHiveWriteNow);
    EXPECT_TRUE(mutator.deleteInspection(QStringLiteral("i1")));
    EXPECT_FALSE(mutator.deleteInspection(QStringLiteral("i1")));
    EXPECT_FALSE(mutator.deleteHarvest(QStringLiteral("none")));
    EXPECT_EQ(removedPhotos, QStringList{QStringLiteral("i1")});
    EXPECT_EQ(count("hive_inspections"), 0);
    EXPECT_EQ(count("deleted_rows"), 1);
}

} // namespace
} // namespace vd
