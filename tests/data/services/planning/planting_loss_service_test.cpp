/*
 * Checks how a loss of plants is booked against a planting and its split into rows. The pure
 * redistribution function is tested without a database; the fixture tests then run logLoss on
 * stored plantings and read back the planting, its rows and the loss events. A partial loss lowers
 * the quantity, shrinks the split and writes an event, while a loss of the whole planting archives
 * it and writes none. The last test covers the rules of setRows, on which the split depends.
 */
#include "data/services/planning/planting_loss_service.h"

#include "data/services/planning/planting_row_service.h"
#include "data/tables/planting_loss_events_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vd {
namespace {

using namespace vd::test;
using Rows = std::vector<PlantingRowEntry>;

PlantingRowEntry row(const char* label, std::int64_t n) {
    // QStringLiteral accepts only a literal, so a label that arrives as a pointer is converted at
    // run time.
    return {QString::fromLatin1(label), n};
}

TEST(PlantingLossService, RedistributesByLargestRemainder) {
    struct Case {
        Rows rows;
        std::int64_t total;
        Rows expected;
    };
    // In the first case 7 of 10 plants remain: the shares are 3.5, 2.1 and 1.4, the floors 3, 2
    // and 1 add up to 6, and the plant left over goes to A with the largest remainder. Equal
    // remainders favour the earlier row, so three rows of 1 cut to 2 keep A and B, and C drops out
    // at 0. Rows that sum to 0 have no proportions and give an empty result.
    const std::vector<Case> cases{
        {{row("A", 5), row("B", 3), row("C", 2)}, 7, {row("A", 4), row("B", 2), row("C", 1)}},
        {{row("A", 1), row("B", 1), row("C", 1)}, 2, {row("A", 1), row("B", 1)}},
        {{row("A", 1), row("B", 1)}, 1, {row("A", 1)}},
        {{row("A", 0)}, 3, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlantingLossService::proportionalRedistribute(c.rows, c.total), c.expected);
}

// Three plantings cover the cases logLoss tells apart: "split" has 10 plants in rows, "four" has a
// count but no rows, and "one" has no count at all.
class PlantingLossServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantRow(
            db(), {.id = QStringLiteral("split"), .varietyId = QStringLiteral("tom-unspec"), .quantity = 10});
        // The planting must be stored first, since setRows also writes the total and the main
        // label to it.
        PlantingRowService(db()).setRows(QStringLiteral("split"), {row("A", 5), row("B", 3), row("C", 2)}, 10,
                                         QStringLiteral("A"));
        addPlantRow(db(),
                    {.id = QStringLiteral("four"), .varietyId = QStringLiteral("tom-unspec"), .quantity = 4});
        addPlantRow(db(), {.id = QStringLiteral("one"), .varietyId = QStringLiteral("tom-unspec")});
    }
    GardenDatabase& db() { return temp.db(); }
    PlantingLossService service() {
        // The counter lives in the fixture, not in the service, so ids stay distinct although
        // service() builds a new object on every call.
        return PlantingLossService(db(), [this] { return QStringLiteral("loss-%1").arg(++ids); });
    }
    TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
    int ids = 0;
};

TEST_F(PlantingLossServiceTest, APartialLossShrinksTheSplit) {
    // Losing 3 of 10 leaves 7, which spreads as 4, 2 and 1, the first case of the redistribution
    // test.
    service().logLoss(QStringLiteral("split"), 3, ArchivedReason::killedByPests);
    EXPECT_EQ(PlantingRowService(db()).rowsFor(QStringLiteral("split")),
              (Rows{row("A", 4), row("B", 2), row("C", 1)}));
    const Planting p = plantingOf(db(), QStringLiteral("split"));
    EXPECT_EQ(p.quantity, 7);
    EXPECT_EQ(p.rowLabel, QStringLiteral("A"));
    EXPECT_EQ(p.status, PlantingStatus::active);
    const auto events = db().plantingLossEvents().all();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].quantity, 3);
    EXPECT_EQ(events[0].reason, ArchivedReason::killedByPests);
    EXPECT_EQ(events[0].occurredAt, Clock::now());

    service().logLoss(QStringLiteral("four"), 1, ArchivedReason::killedByCold);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("four")).quantity, 3);
}

TEST_F(PlantingLossServiceTest, LosingEveryPlantArchives) {
    service().logLoss(QStringLiteral("split"), 10, ArchivedReason::killedByHeat);
    const Planting p = plantingOf(db(), QStringLiteral("split"));
    EXPECT_EQ(p.status, PlantingStatus::archived);
    EXPECT_EQ(p.archivedReason, ArchivedReason::killedByHeat);
    EXPECT_EQ(p.quantity, 0);
    EXPECT_EQ(p.rowLabel, QStringLiteral("A"));
    EXPECT_TRUE(PlantingRowService(db()).rowsFor(QStringLiteral("split")).empty());
    // A total loss is recorded by the status and reason on the planting itself, so no loss event
    // is added.
    EXPECT_EQ(db().plantingLossEvents().count(), 0);

    // A planting without a count stands for one plant, so losing 1 is already a total loss.
    service().logLoss(QStringLiteral("one"), 1, ArchivedReason::sold);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("one")).status, PlantingStatus::archived);
}

TEST_F(PlantingLossServiceTest, RefusesQuantitiesThatDoNotFit) {
    EXPECT_THROW(service().logLoss(QStringLiteral("one"), 2, ArchivedReason::died), std::invalid_argument);
    EXPECT_THROW(service().logLoss(QStringLiteral("four"), 0, ArchivedReason::died), std::invalid_argument);
    // The refused calls must leave no trace: status, quantity and the event table are as before.
    EXPECT_EQ(plantingOf(db(), QStringLiteral("one")).status, PlantingStatus::active);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("four")).quantity, 4);
    EXPECT_EQ(db().plantingLossEvents().count(), 0);
}

TEST_F(PlantingLossServiceTest, RowSplitRules) {
    PlantingRowService rows(db());
    // The entry of 0 is dropped, which leaves a single row. That is no split, so nothing is stored
    // as rows and R1 lives on only as the planting's label.
    rows.setRows(QStringLiteral("four"), {row("R1", 3), row("R2", 0)}, 3, QStringLiteral("R1"));
    EXPECT_TRUE(rows.rowsFor(QStringLiteral("four")).empty());
    EXPECT_EQ(plantingOf(db(), QStringLiteral("four")).rowLabel, QStringLiteral("R1"));
    EXPECT_EQ(plantingOf(db(), QStringLiteral("four")).quantity, 3);
    try {
        rows.setRows(QStringLiteral("four"), {row("R1", 2), row("R2", 1)}, 4, QStringLiteral("R1"));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "PlantingRows sum (3) must equal the planting total (4)");
    }
    // An empty list skips the sum check, so 7 is accepted as the new total, and the missing label
    // clears R1.
    rows.setRows(QStringLiteral("four"), {}, 7, std::nullopt);
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("four")).rowLabel);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("four")).quantity, 7);
}

} // namespace
} // namespace vd
