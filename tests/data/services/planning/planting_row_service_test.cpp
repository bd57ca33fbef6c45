/*
 * Tests how a planting's split into labelled rows is stored, replaced and shrunk. setRows writes
 * the rows together with the planting's total and main label, and the tests read both sides back,
 * along with the tombstones left by rows that go. The loss service is tested here too, because
 * logLoss cuts the same split: first its redistribution function against random input, then whole
 * losses through the database. The fixture holds one planting "p" of 4 beans labelled "Old", and
 * the tests that expect a refusal compare against a known earlier state.
 */
#include "data/services/planning/planting_row_service.h"

#include "data/services/planning/planting_loss_service.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/planting_loss_events_table.h"
#include "platform/clock.h"
#include "support/planning_rows.h"

#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

namespace vd {
namespace {

using namespace vd::test;
using Rows = std::vector<PlantingRowEntry>;

class PlantingRowServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlanningPlace(db());
        addPlanCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
        addPlanPlanting(db(), {.id = QStringLiteral("p"),
                               .varietyId = unspecified(QStringLiteral("bean")),
                               .quantity = 4,
                               .rowLabel = QStringLiteral("Old")});
    }
    GardenDatabase& db() { return temp.db(); }
    // Reads the row afresh on each call, so a test sees what is stored after the last write. The
    // planting must exist, as the optional is dereferenced unchecked.
    Planting planting() { return *db().plantings().findById(QStringLiteral("p")); }

    TempDatabase temp;
    ScopedClock clock{on(2025, 5, 1)};
};

TEST_F(PlantingRowServiceTest, SplitsOfTwoOrMoreAreStored) {
    PlantingRowService rows(db());
    // B is the second row but is named as the main one, which shows that the label comes from the
    // argument and not from the order of the rows.
    rows.setRows(QStringLiteral("p"), {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 2}}, 4,
                 QStringLiteral("B"));
    EXPECT_EQ(rows.rowsFor(QStringLiteral("p")), (Rows{{QStringLiteral("A"), 2}, {QStringLiteral("B"), 2}}));
    EXPECT_EQ(planting().rowLabel, QStringLiteral("B"));
    EXPECT_EQ(planting().updatedAt, Clock::now());

    // Dropping the 0 leaves no rows, so the total of 5 is taken without comparing sums. The
    // earlier rows A and B must disappear as well, or they would still add up to 4.
    rows.setRows(QStringLiteral("p"), {{QStringLiteral("A"), 0}}, 5, std::nullopt);
    EXPECT_TRUE(rows.rowsFor(QStringLiteral("p")).empty()) << "one entry of 0: no check, no split";
    EXPECT_EQ(planting().quantity, 5);
    EXPECT_FALSE(planting().rowLabel);
}

TEST_F(PlantingRowServiceTest, ASumThatMissesTheTotalChangesNothing) {
    PlantingRowService rows(db());
    try {
        rows.setRows(QStringLiteral("p"), {{QStringLiteral("R1"), 2}, {QStringLiteral("R2"), 1}}, 4,
                     QStringLiteral("R1"));
        FAIL() << "the sum must match";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "PlantingRows sum (3) must equal the planting total (4)");
    }
    // The sum is 2 + 1 = 3 against a total of 4. Label and quantity still have their SetUp values,
    // so the refusal left the planting untouched.
    EXPECT_EQ(planting().rowLabel, QStringLiteral("Old"));
    EXPECT_EQ(planting().quantity, 4);
}

TEST_F(PlantingRowServiceTest, ARepeatedLabelRollsTheWholeSplitBack) {
    PlantingRowService rows(db());
    rows.setRows(QStringLiteral("p"), {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 3}}, 4,
                 QStringLiteral("A"));
    // The sum 2 + 2 matches the total, so this input passes the check and fails only on the
    // repeated label. By then the old rows may be gone already, which is why the replacement has
    // to be one transaction.
    EXPECT_ANY_THROW(rows.setRows(QStringLiteral("p"), {{QStringLiteral("C"), 2}, {QStringLiteral("C"), 2}},
                                  4, QStringLiteral("C")));
    EXPECT_EQ(rows.rowsFor(QStringLiteral("p")), (Rows{{QStringLiteral("A"), 1}, {QStringLiteral("B"), 3}}));
    EXPECT_EQ(planting().rowLabel, QStringLiteral("A"));
    EXPECT_EQ(db().deletedRows().count(), 0) << "the tombstones of A and B went with the rollback";
}

TEST_F(PlantingRowServiceTest, RowsThatGoLeaveATombstoneEachCarryingTheRow) {
    PlantingRowService rows(db());
    rows.setRows(QStringLiteral("p"), {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 3}}, 4,
                 QStringLiteral("A"));
    // B is in both splits and only changes from 3 to 2, so it counts as kept. C is new, and A is
    // the one label that is no longer there.
    rows.setRows(QStringLiteral("p"), {{QStringLiteral("B"), 2}, {QStringLiteral("C"), 2}}, 4,
                 QStringLiteral("B"));
    const auto stones = db().deletedRows().select();
    ASSERT_EQ(stones.size(), 1u) << "B stays, so only A goes";
    EXPECT_EQ(stones[0].entityTable, QStringLiteral("planting_rows"));
    // A row is identified by planting id and label joined with a comma, so the tombstone names the
    // exact row and not just the planting.
    EXPECT_EQ(stones[0].rowId, QStringLiteral("p,A"));
    ASSERT_TRUE(stones[0].payloadJson);
    EXPECT_TRUE(stones[0].payloadJson->contains(QStringLiteral("\"row_label\":\"A\"")));
    EXPECT_EQ(rows.rowsFor(QStringLiteral("p")), (Rows{{QStringLiteral("B"), 2}, {QStringLiteral("C"), 2}}));
}

// Any split shrunk to any smaller total: the total is kept, no row gains more than one plant over
// its proportional floor, and emptied rows are dropped.
TEST(PlantingLossRedistribution, HoldsForRandomSplits) {
    // The fixed seed makes a failing round repeatable with the same standard library; the
    // distributions may draw other values with a different one.
    std::mt19937 random(20250501);
    for (int round = 0; round < 2000; ++round) {
        const int count = std::uniform_int_distribution<int>(1, 6)(random);
        Rows rows;
        std::int64_t sum = 0;
        for (int i = 0; i < count; ++i) {
            // Zero is drawn on purpose, so that rows which are empty from the start occur in the
            // input.
            const std::int64_t q = std::uniform_int_distribution<int>(0, 12)(random);
            rows.push_back({QStringLiteral("R%1").arg(i), q});
            sum += q;
        }
        // Proportions need a positive sum, and the checks below divide by it.
        if (sum < 1)
            continue;
        // Both ends are included: a total of 0 must give an empty result, and a total equal to the
        // sum must keep every plant.
        const std::int64_t total = std::uniform_int_distribution<std::int64_t>(0, sum)(random);
        const Rows out = PlantingLossService::proportionalRedistribute(rows, total);
        std::int64_t outSum = 0;
        // Position in the input that moves forward only. The output has to be the input with some
        // rows left out, so a row that comes back out of order runs the search off the end.
        std::size_t at = 0;
        for (const auto& r : out) {
            ASSERT_GT(r.quantity, 0);
            outSum += r.quantity;
            while (at < rows.size() && rows[at].rowLabel != r.rowLabel) {
                EXPECT_EQ(rows[at].quantity * total / sum, 0) << "only a row whose floor is 0 may go";
                ++at;
            }
            ASSERT_LT(at, rows.size()) << "rows keep their order";
            // Integer division gives the floor: 5 of 10 plants cut to a total of 7 is 35 / 10 = 3,
            // so the row may end with 3 or 4.
            const std::int64_t floorShare = rows[at].quantity * total / sum;
            EXPECT_GE(r.quantity, floorShare);
            EXPECT_LE(r.quantity, floorShare + 1);
            // Steps past the matched row, so one input row cannot account for two output rows.
            ++at;
        }
        // Floors alone can fall short, as 3 + 2 + 1 = 6 does for a total of 7, so this proves that
        // the remainder was handed out in full.
        EXPECT_EQ(outSum, total);
    }
}

TEST_F(PlantingRowServiceTest, LossesSpreadOverTheSplit) {
    struct Case {
        Rows rows;
        std::int64_t lost;
        Rows left;
        // Label expected on the planting afterwards. It is needed apart from the rows, since a
        // split that shrinks to one row leaves none stored.
        std::optional<QString> primary;
    };
    const std::vector<Case> cases{
        {{{QStringLiteral("A"), 5}, {QStringLiteral("B"), 3}, {QStringLiteral("C"), 2}},
         3,
         {{QStringLiteral("A"), 4}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 1}},
         QStringLiteral("A")},
        {{{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1}},
         1,
         {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}},
         QStringLiteral("A")},
        // One row left: it becomes the planting's only row.
        {{{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}}, 1, {}, QStringLiteral("A")},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The cases share one database, so each gets a planting of its own, and n in the messages
        // tells which case failed.
        const QString id = QStringLiteral("split%1").arg(++n);
        std::int64_t total = 0;
        for (const auto& r : c.rows)
            total += r.quantity;
        addPlanPlanting(db(),
                        {.id = id, .varietyId = unspecified(QStringLiteral("bean")), .quantity = total});
        PlantingRowService(db()).setRows(id, c.rows, total, c.rows.front().rowLabel);
        PlantingLossService(db()).logLoss(id, c.lost, ArchivedReason::killedByPests);
        EXPECT_EQ(PlantingRowService(db()).rowsFor(id), c.left) << n;
        const Planting p = *db().plantings().findById(id);
        EXPECT_EQ(p.quantity, total - c.lost) << n;
        EXPECT_EQ(p.rowLabel, c.primary) << n;
        EXPECT_EQ(p.status, PlantingStatus::active) << n;
    }
    // One event for each case, as all three losses are partial.
    EXPECT_EQ(db().plantingLossEvents().count(), 3);
}

TEST_F(PlantingRowServiceTest, ALossOfThePlantingWithoutACountIsTotal) {
    // No quantity is given, and the message below reports it as a current quantity of 1.
    addPlanPlanting(db(), {.id = QStringLiteral("one"), .varietyId = unspecified(QStringLiteral("bean"))});
    try {
        PlantingLossService(db()).logLoss(QStringLiteral("one"), 2, ArchivedReason::died);
        FAIL() << "only one plant to lose";
    } catch (const std::invalid_argument& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
            QStringLiteral("exceeds the planting's current quantity (1)")));
    }
    // The refused loss of 2 took nothing, so the one plant is still there to lose. The missing
    // count becomes an explicit 0.
    PlantingLossService(db()).logLoss(QStringLiteral("one"), 1, ArchivedReason::killedByCold);
    const Planting p = *db().plantings().findById(QStringLiteral("one"));
    EXPECT_EQ(p.status, PlantingStatus::archived);
    EXPECT_EQ(p.quantity, 0);
    EXPECT_EQ(p.archivedReason, ArchivedReason::killedByCold);
    EXPECT_EQ(db().plantingLossEvents().count(), 0);
}

} // namespace
} // namespace vd
