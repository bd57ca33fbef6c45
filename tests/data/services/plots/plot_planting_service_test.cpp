/*
 * Follows plantings of a plot through confirming, archiving and unlinking, and checks what each
 * step leaves alone. A planting has a primary plot in its own row, separate links to plots, and
 * optionally a split into rows; the service changes these parts by different rules. Confirming
 * changes the planting row, archiving also drops the split, and unlinking may move the primary
 * plot. Bad input is answered with an exception and no change.
 */
#include "data/services/plots/plot_planting_service.h"

#include "data/services/planning/planting_row_service.h"
#include "data/tables/deleted_rows_table.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class PlotPlantingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlot(db(), QStringLiteral("a"), QStringLiteral("home"), QStringLiteral("A"));
        addPlot(db(), QStringLiteral("b"), QStringLiteral("home"), QStringLiteral("B"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        // p1 is linked to both plots with a as its primary one, so unlinking a has another plot to
        // fall back on.
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .status = PlantingStatus::planned,
                           .quantity = 6,
                           .zoneId = QStringLiteral("a")});
        // p2 has one link and no quantity: the case for losing the last plot and for confirming
        // without a count.
        addPlantRow(db(), {.id = QStringLiteral("p2"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .status = PlantingStatus::planned,
                           .zoneId = QStringLiteral("a")});
        linkPlot(db(), QStringLiteral("p1"), QStringLiteral("a"));
        linkPlot(db(), QStringLiteral("p1"), QStringLiteral("b"));
        linkPlot(db(), QStringLiteral("p2"), QStringLiteral("a"));
    }
    GardenDatabase& db() { return temp.db(); }
    PlotPlantingService service() { return PlotPlantingService(db()); }
    TempDatabase temp;
};

TEST_F(PlotPlantingServiceTest, ConfirmedPlantingsStartTodayWithTheCorrectedCount) {
    PlantingRowService(db()).setRows(
        QStringLiteral("p1"), {{QStringLiteral("N"), 4}, {QStringLiteral("S"), 2}}, 6, QStringLiteral("N"));
    // The corrected count 4 replaces the planned 6 on the planting, while its split still adds up
    // to 6; confirming does not redistribute the rows. An absent count leaves the stored quantity
    // as it is, here empty.
    service().confirmPlanted({{QStringLiteral("p1"), 4}, {QStringLiteral("p2"), std::nullopt}});
    const auto p1 = plantingOf(db(), QStringLiteral("p1"));
    const auto p2 = plantingOf(db(), QStringLiteral("p2"));
    EXPECT_EQ(p1.status, PlantingStatus::active);
    EXPECT_EQ(p1.quantity, 4);
    EXPECT_EQ(p1.startedDatePrecision, DatePrecision::day);
    EXPECT_EQ(p2.status, PlantingStatus::active);
    EXPECT_FALSE(p2.quantity);
    EXPECT_EQ(PlantingRowService(db()).rowsFor(QStringLiteral("p1")).size(), 2u) << "rows stay as they were";
}

TEST_F(PlotPlantingServiceTest, AZeroCountOrAVanishedPlantingWritesNothing) {
    // The valid p2 comes first on purpose: if entries were saved one by one, it would already be
    // active when the zero for p1 is refused.
    EXPECT_THROW(service().confirmPlanted({{QStringLiteral("p2"), std::nullopt}, {QStringLiteral("p1"), 0}}),
                 std::invalid_argument);
    // "ghost" has no planting. A missing id fails the whole call and is not skipped.
    EXPECT_THROW(service().confirmPlanted({{QStringLiteral("p2"), 3}, {QStringLiteral("ghost"), 1}}),
                 std::invalid_argument);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p2")).status, PlantingStatus::planned) << "one transaction";
    EXPECT_THROW(service().setQuantity(QStringLiteral("p1"), 0), std::invalid_argument);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).quantity, 6);
}

TEST_F(PlotPlantingServiceTest, ResetArchivesWithTheReasonAndDropsTheSplitOnly) {
    PlantingRowService(db()).setRows(
        QStringLiteral("p1"), {{QStringLiteral("N"), 4}, {QStringLiteral("S"), 2}}, 6, QStringLiteral("N"));
    // Archiving drops the split rows but keeps the label and both plot links, so the planting
    // still shows where it grew. p2 is not in the list and must stay planned.
    service().archiveWithReason({QStringLiteral("p1")}, ArchivedReason::removedToMakeRoom);
    const auto p1 = plantingOf(db(), QStringLiteral("p1"));
    EXPECT_EQ(p1.status, PlantingStatus::archived);
    EXPECT_EQ(p1.archivedReason, ArchivedReason::removedToMakeRoom);
    EXPECT_TRUE(p1.archivedAt);
    EXPECT_EQ(p1.rowLabel, QStringLiteral("N"));
    EXPECT_TRUE(PlantingRowService(db()).rowsFor(QStringLiteral("p1")).empty());
    EXPECT_EQ(service().linkedPlotIds(QStringLiteral("p1")).size(), 2);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p2")).status, PlantingStatus::planned);
}

TEST_F(PlotPlantingServiceTest, ResetLeavesATombstonePerSplitRowForPairedInstallations) {
    PlantingRowService(db()).setRows(QStringLiteral("p1"),
                                     {{QStringLiteral("N, by the fence"), 4}, {QStringLiteral("S"), 2}}, 6,
                                     QStringLiteral("N, by the fence"));
    // p2 has no split, so archiving it together with p1 must add no tombstone of this kind; both
    // expected ids belong to p1.
    service().archiveWithReason({QStringLiteral("p1"), QStringLiteral("p2")}, ArchivedReason::removed);
    QStringList ids;
    // Sorted by row id, so the comparison does not depend on the order in which the tombstones
    // were written. The plus sign marks a payload that contains the row's quantity, the minus sign
    // one that is absent or lacks it.
    for (const auto& t : db().deletedRows().select(QStringLiteral("entity_table = 'planting_rows'"), {},
                                                   QStringLiteral("row_id")))
        ids << t.rowId +
                   (t.payloadJson && t.payloadJson->contains(QStringLiteral("\"quantity\"")) ? "+" : "-");
    EXPECT_EQ(ids, (QStringList{"p1,N, by the fence+", "p1,S+"})) << "one per row, with the row as payload";
}

TEST_F(PlotPlantingServiceTest, UnlinkKeepsTheOtherPlotAsThePlantingsPlot) {
    // a was p1's primary plot. Its zoneId must move to the remaining link b, or it would name a
    // plot the planting is no longer linked to.
    service().unlink(QStringLiteral("p1"), QStringLiteral("a"));
    EXPECT_EQ(service().linkedPlotIds(QStringLiteral("p1")), QStringList{QStringLiteral("b")});
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).zoneId, QStringLiteral("b"));
    // With its last link gone, p2 has no plot to move to, so zoneId becomes empty and the planting
    // itself stays.
    service().unlink(QStringLiteral("p2"), QStringLiteral("a"));
    EXPECT_TRUE(service().linkedPlotIds(QStringLiteral("p2")).isEmpty());
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("p2")).zoneId);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p2")).quantity, std::nullopt)
        << "the planting itself is untouched";
}

} // namespace
} // namespace vd
