#include "data/services/fertilizer/fertilizer_log_mutator.h"

#include "data/errors.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/fertilizer_applications_table.h"
#include "data/tables/fertilizer_products_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kLogNow(QDate(2026, 5, 20), QTime(10, 0));

class FertilizerLogMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        db().fertigationSetups().insert({.id = QStringLiteral("tank"),
                                         .propertyId = QStringLiteral("home"),
                                         .attachedUnitKey = QStringLiteral("irrigationZone:z1"),
                                         .tankGal = 5.0,
                                         .dilutionRatio = 100,
                                         .systemFlowGph = 60.0});
    }
    GardenDatabase& db() { return temp.db(); }
    FertilizerLogMutator mutator() {
        return FertilizerLogMutator(db(), [this] { return QStringLiteral("row-%1").arg(++ids); });
    }
    std::vector<FertilizerApplication> applications() {
        return db().fertilizerApplications().select({}, {}, QStringLiteral("rowid"));
    }

    TempDatabase temp;
    ScopedClock clock{kLogNow};
    int ids = 0;
};

const FertilizerApplicationEntry kFish{
    .productLabel = QStringLiteral("Fish emulsion"), .amountLb = 0.5, .notes = QStringLiteral("Diluted")};

TEST_F(FertilizerLogMutatorTest, OneTargetIsOneRowWithoutABatch) {
    const auto ids = mutator().logApplications(
        {{EntityType::planting, QStringLiteral("p1"), std::nullopt, QStringLiteral("Tomato")}}, kFish);
    const auto rows = applications();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(ids, QStringList{rows[0].id});
    EXPECT_FALSE(rows[0].batchId);
    EXPECT_EQ(rows[0].targetType, EntityType::planting);
    EXPECT_EQ(rows[0].targetId, QStringLiteral("p1"));
    EXPECT_EQ(rows[0].appliedAt, kLogNow);
    EXPECT_EQ(rows[0].productLabel, QStringLiteral("Fish emulsion"));
    EXPECT_EQ(rows[0].amountLb, 0.5);
    EXPECT_FALSE(rows[0].areaSqft);
    EXPECT_EQ(rows[0].notes, QStringLiteral("Diluted"));
}

TEST_F(FertilizerLogMutatorTest, TargetsOfOneFeedingShareABatchAndKeepTheirAreas) {
    mutator().logApplications(
        {{EntityType::zone, QStringLiteral("bed-a"), 40.0, QStringLiteral("Bed A")},
         {EntityType::zone, QStringLiteral("bed-b"), std::nullopt, QStringLiteral("Bed B")}},
        {});
    const auto rows = applications();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[0].batchId);
    EXPECT_EQ(rows[0].batchId, rows[1].batchId);
    EXPECT_NE(*rows[0].batchId, rows[0].id);
    EXPECT_EQ(rows[0].areaSqft, 40.0);
    EXPECT_FALSE(rows[1].areaSqft);
    EXPECT_FALSE(rows[1].productLabel);
}

// A feeding is whole: when one target's row is refused, no target keeps one.
TEST_F(FertilizerLogMutatorTest, AFeedingThatFailsPartWayLeavesNoRows) {
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON fertilizer_applications "
                                "WHEN NEW.target_id = 'bed-b' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(
        mutator().logApplications({{EntityType::zone, QStringLiteral("bed-a"), std::nullopt, std::nullopt},
                                   {EntityType::zone, QStringLiteral("bed-b"), std::nullopt, std::nullopt}},
                                  kFish),
        SqliteError);
    EXPECT_TRUE(applications().empty());
}

FertilizerProduct product(const QString& id, double n, double p, double k) {
    FertilizerProduct row{};
    row.id = id;
    row.name = QStringLiteral("Triple ten");
    row.nPct = n;
    row.pPct = p;
    row.kPct = k;
    return row;
}

const std::vector<FertTarget> kTwoBeds{
    {EntityType::zone, QStringLiteral("bed-a"), 40.0, QStringLiteral("Bed A")},
    {EntityType::zone, QStringLiteral("bed-b"), std::nullopt, std::nullopt}};

TEST_F(FertilizerLogMutatorTest, AFeedingCopiesTheProductAndWorksOutNitrogenPerTarget) {
    const QDateTime applied(QDate(2026, 5, 18), QTime(9, 30));
    db().fertilizerProducts().insert({.id = QStringLiteral("ten"), .name = QStringLiteral("Triple ten")});
    const auto ids = mutator().logApplication(applied, {2.0, std::nullopt},
                                              product(QStringLiteral("ten"), 10, 10, 10), kTwoBeds);
    const auto rows = applications();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ids, (QStringList{rows[0].id, rows[1].id}));
    EXPECT_EQ(rows[0].appliedAt, applied);
    EXPECT_EQ(rows[0].productId, QStringLiteral("ten"));
    EXPECT_EQ(rows[0].productLabel, QStringLiteral("Triple ten"));
    EXPECT_EQ(rows[0].productNPct, 10.0);
    EXPECT_DOUBLE_EQ(*rows[0].lbN, 0.2);
    EXPECT_FALSE(rows[1].amountLb);
    EXPECT_FALSE(rows[1].lbN);
}

TEST_F(FertilizerLogMutatorTest, AmountsThatDoNotLineUpWithTheTargetsAreDropped) {
    db().fertilizerProducts().insert({.id = QStringLiteral("x"), .name = QStringLiteral("Nitrate")});
    mutator().logApplication(kLogNow, {1.0, 2.0, 3.0}, product(QStringLiteral("x"), 10, 0, 0), kTwoBeds);
    for (const auto& row : applications()) {
        EXPECT_FALSE(row.amountLb);
        EXPECT_FALSE(row.lbN);
    }
    EXPECT_TRUE(mutator().logApplication(kLogNow, {}, std::nullopt, {}).isEmpty());
    EXPECT_EQ(applications().size(), 2u);
}

TEST_F(FertilizerLogMutatorTest, ANegativeAmountIsRefusedBeforeAnythingIsWritten) {
    EXPECT_THROW(mutator().logApplication(kLogNow, {1.0, -0.5}, std::nullopt, kTwoBeds),
                 InvalidDataException);
    EXPECT_TRUE(applications().empty());
}

TEST_F(FertilizerLogMutatorTest, DeletingKeepsTheRowInItsTombstone) {
    const auto ids = mutator().logApplication(kLogNow, {1.5}, std::nullopt, {kTwoBeds[0]});
    EXPECT_TRUE(mutator().deleteApplication(ids[0]));
    EXPECT_TRUE(applications().empty());
    const auto tombstones = db().deletedRows().all();
    ASSERT_EQ(tombstones.size(), 1u);
    EXPECT_EQ(tombstones[0].entityTable, QStringLiteral("fertilizer_applications"));
    ASSERT_TRUE(tombstones[0].payloadJson);
    EXPECT_TRUE(tombstones[0].payloadJson->contains(QStringLiteral("bed-a")));
    EXPECT_FALSE(mutator().deleteApplication(QStringLiteral("unknown")));
    EXPECT_EQ(db().deletedRows().count(), 1);
}

TEST_F(FertilizerLogMutatorTest, AProductOfTheSameNameAndAnalysisIsReused) {
    const QString first = mutator().upsertProduct(QStringLiteral("Fish emulsion"), 5, 1, 1);
    EXPECT_EQ(mutator().upsertProduct(QStringLiteral(" fish Emulsion "), 5, 1, 1), first);
    const QString other = mutator().upsertProduct(QStringLiteral("Fish emulsion"), 4, 1, 1);
    EXPECT_NE(other, first);
    EXPECT_EQ(db().fertilizerProducts().count(), 2);
    const auto row = db().fertilizerProducts().findById(first);
    EXPECT_EQ(row->form, FertilizerForm::other);
    EXPECT_FALSE(row->isOrganic);
    EXPECT_THROW(mutator().upsertProduct(QStringLiteral("  "), 1, 1, 1), InvalidDataException);
    EXPECT_THROW(mutator().upsertProduct(QStringLiteral("Odd"), -1, 1, 1), InvalidDataException);
}

TEST_F(FertilizerLogMutatorTest, ARefillIsLoggedNowWithWhatWasPoured) {
    const QString id = mutator().logRefill(QStringLiteral("tank"), 2.5);
    const auto row = db().fertigationEvents().findById(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->setupId, QStringLiteral("tank"));
    EXPECT_EQ(row->type, FertigationEventType::refilled);
    EXPECT_EQ(row->occurredAt, kLogNow);
    EXPECT_EQ(row->quantityCups, 2.5);

    mutator().logRefill(QStringLiteral("tank"), std::nullopt);
    EXPECT_EQ(db().fertigationEvents().count(QStringLiteral("quantity_cups IS NULL")), 1);
}

TEST_F(FertilizerLogMutatorTest, ARefillOfASetUpThatIsGoneIsRefused) {
    EXPECT_THROW(mutator().logRefill(QStringLiteral("gone"), 1.0), SqliteError);
    EXPECT_EQ(db().fertigationEvents().count(), 0);
}

} // namespace
} // namespace vd
