/*
 * Covers adding a plant to a plot in one step: the catalogue is listed, grouped by crop and
 * searched, then a choice becomes an active planting. If the plot already has a planned planting
 * of that crop, the addition takes it over instead of creating a second one. The returned value
 * keeps the earlier plan, when there was one, and undo uses it to tell whether to restore or
 * delete. New crops typed in by the user go through a call of their own.
 */
#include "data/services/plots/plot_quick_add_service.h"

#include "data/tables/deleted_rows_table.h"
#include "support/plant_rows.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class PlotQuickAddServiceTest : public ::testing::Test {
protected:
    // Tomato has a named variety beside its unspecified one, and Apple is the perennial that the
    // last argument of search lets in or keeps out.
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
        addPlantCrop(db(),
                     {.id = QStringLiteral("apple"), .name = QStringLiteral("Apple"), .perennial = true});
    }
    GardenDatabase& db() { return temp.db(); }
    PlotQuickAddService service() { return PlotQuickAddService(db()); }
    TempDatabase temp;
};

TEST_F(PlotQuickAddServiceTest, EntriesAreLabelledAndSearchedByAnyName) {
    const auto entries = service().catalogEntries();
    QStringList labels;
    for (const auto& e : entries)
        labels << e.label();
    // Sorted by name. An unspecified variety shows the crop name alone, so "Tomato" stands for a
    // choice of its own beside "Tomato — Roma".
    EXPECT_EQ(labels, (QStringList{"Apple", "Tomato", "Tomato \u2014 Roma"}));
    const auto groups = PlotQuickAddService::groupByCrop(entries);
    ASSERT_EQ(groups.size(), 2u);
    // Index 1 is Tomato, after Apple. It has two entries, of which the unspecified one does not
    // count as named.
    EXPECT_EQ(groups[1].namedVarieties(), 1);
    // A blank query finds nothing instead of listing the whole catalogue.
    EXPECT_TRUE(PlotQuickAddService::search(groups, QStringLiteral("  "), true).empty());
    EXPECT_EQ(PlotQuickAddService::search(groups, QStringLiteral("ROM"), false).size(), 1u)
        << "a variety name finds its crop";
    // Apple is perennial, so it is found when the last argument is true and missing when it is
    // false.
    EXPECT_TRUE(PlotQuickAddService::search(groups, QStringLiteral("apple"), false).empty());
    EXPECT_EQ(PlotQuickAddService::search(groups, QStringLiteral("apple"), true).size(), 1u);
}

TEST_F(PlotQuickAddServiceTest, AtMostFiftyCropsInCatalogueOrder) {
    // All 80 names contain "bean", so the result is cut by the limit and not by the match. That
    // crop 0 comes first shows that the given order is kept.
    std::vector<CatalogCropGroup> groups;
    for (int i = 0; i < 80; ++i)
        groups.push_back(
            {{CatalogEntry{.cropId = QString::number(i), .cropName = QStringLiteral("Bean %1").arg(i)}}});
    const auto found = PlotQuickAddService::search(groups, QStringLiteral("bean"), false);
    ASSERT_EQ(found.size(), 50u);
    EXPECT_EQ(found.front()->crop().cropId, QStringLiteral("0"));
}

TEST_F(PlotQuickAddServiceTest, AnAdditionIsAnActivePlantingOnlyInThisPlotAndUndoDeletesIt) {
    // The third argument is the id of a known variety, the fourth a variety name typed by the
    // user; here the id is given and the name left out.
    const auto added =
        service().add(QStringLiteral("bed"), QStringLiteral("tom"), QStringLiteral("roma"), std::nullopt, 3);
    EXPECT_FALSE(QUuid::fromString(added.plantingId).isNull()) << "a UUID, not a time stamp";
    // Empty because the plot had no plan for this crop, which makes undo delete the planting.
    EXPECT_FALSE(added.plannedBefore);
    const auto p = plantingOf(db(), added.plantingId);
    EXPECT_EQ(p.status, PlantingStatus::active);
    EXPECT_EQ(p.quantity, 3);
    EXPECT_EQ(p.zoneId, QStringLiteral("bed"));
    EXPECT_EQ(p.startedMethod, StartedMethod::directSow);
    EXPECT_EQ(db().plantingZones().count(QStringLiteral("planting_id = ?"), {added.plantingId}), 1);
    service().undo(added);
    EXPECT_FALSE(db().plantings().findById(added.plantingId));
    // The undone planting leaves a tombstone under its own id, like any other deletion.
    EXPECT_EQ(db().deletedRows().count(QStringLiteral("row_id = ?"), {added.plantingId}), 1);
}

TEST_F(PlotQuickAddServiceTest, APlannedPlantingIsConvertedAndUndoPutsThePlanBack) {
    // The plan is for the unspecified variety while the addition asks for Roma: a plan is matched
    // by crop, not by variety.
    addPlantRow(db(), {.id = QStringLiteral("plan"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .status = PlantingStatus::planned,
                       .started = day(2027, 3, 1),
                       .quantity = 8,
                       .zoneId = QStringLiteral("bed")});
    linkPlot(db(), QStringLiteral("plan"), QStringLiteral("bed"));
    const auto first =
        service().add(QStringLiteral("bed"), QStringLiteral("tom"), QStringLiteral("roma"), std::nullopt, 2);
    EXPECT_EQ(first.plantingId, QStringLiteral("plan"));
    // An assertion, because undo can put the plan back just when the earlier state was kept.
    ASSERT_TRUE(first.plannedBefore);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("plan")).status, PlantingStatus::active);
    // The plan became active with the first addition and is no longer free to take over, so the
    // same crop now gets a planting of its own.
    const auto second =
        service().add(QStringLiteral("bed"), QStringLiteral("tom"), std::nullopt, std::nullopt, 1);
    EXPECT_NE(second.plantingId, QStringLiteral("plan")) << "the second addition is a new row";
    // Undoing the first addition after a second one still works, since the earlier state travels
    // in the returned value. Quantity, variety and start date go back along with the status.
    service().undo(first);
    const auto back = plantingOf(db(), QStringLiteral("plan"));
    EXPECT_EQ(back.status, PlantingStatus::planned);
    EXPECT_EQ(back.quantity, 8);
    EXPECT_EQ(back.varietyId, QStringLiteral("tom-unspec"));
    EXPECT_EQ(back.startedDate, day(2027, 3, 1));
}

TEST_F(PlotQuickAddServiceTest, AConvertedPlanKeepsItsOwnDetailsAndMovesToThisPlotOnly) {
    addPlot(db(), QStringLiteral("bed2"), QStringLiteral("home"), QStringLiteral("Bed 2"));
    // Inserted directly to set notes and a start method. Its primary plot is bed2, and no
    // propertyId is given.
    db().plantings().insert(PlantingsCompanion{.id = QStringLiteral("plan"),
                                               .varietyId = QStringLiteral("tom-unspec"),
                                               .zoneId = QStringLiteral("bed2"),
                                               .rowLabel = QStringLiteral("Row A"),
                                               .startedMethod = StartedMethod::transplant,
                                               .startedDate = day(2027, 3, 1),
                                               .status = PlantingStatus::planned,
                                               .notes = QStringLiteral("from the plan")});
    // The link to bed is what lets an addition there find this plan, whose primary plot is another
    // one.
    linkPlot(db(), QStringLiteral("plan"), QStringLiteral("bed"));
    linkPlot(db(), QStringLiteral("plan"), QStringLiteral("bed2"));
    const auto added =
        service().add(QStringLiteral("bed"), QStringLiteral("tom"), std::nullopt, QStringLiteral("roma"), 2);
    ASSERT_EQ(added.plantingId, QStringLiteral("plan"));
    const auto p = plantingOf(db(), QStringLiteral("plan"));
    EXPECT_EQ(p.varietyId, QStringLiteral("roma")) << "the typed name reuses the variety";
    EXPECT_EQ(p.notes, QStringLiteral("from the plan"));
    EXPECT_EQ(p.rowLabel, QStringLiteral("Row A"));
    // The plan had none; after the addition it holds the place that bed belongs to.
    EXPECT_EQ(p.propertyId, QStringLiteral("home"));
    // Unlike notes and row label, the start method is overwritten: the plan said transplant.
    EXPECT_EQ(p.startedMethod, StartedMethod::directSow);
    EXPECT_EQ(p.quantity, 2);
    EXPECT_EQ(p.zoneId, QStringLiteral("bed"));
    // One link is left out of two: the planting moved to bed, and its link to bed2 was removed.
    EXPECT_EQ(db().plantingZones().count(QStringLiteral("planting_id = ?"), {QStringLiteral("plan")}), 1);
}

TEST_F(PlotQuickAddServiceTest, AnInlineCropGetsItsDefaultVarietyAndAPlanting) {
    // The name is given with blanks around it and the quantity as 0, to show that the name is
    // trimmed and the count raised to 1.
    const auto added = service().addNewCrop(QStringLiteral("bed"), QStringLiteral(" Oca "),
                                            QStringLiteral("Oxalis tuberosa"), PlantUse::vegetable, false, 0);
    const auto p = plantingOf(db(), added.plantingId);
    EXPECT_EQ(p.quantity, 1) << "quantity below 1 gives 1";
    // The planting points to a variety and not to a crop, so the new crop is reached through its
    // default variety. Both must exist, as the lookups are dereferenced directly.
    const auto variety = *db().varieties().findById(p.varietyId);
    EXPECT_EQ(variety.name, QStringLiteral("Unspecified"));
    EXPECT_TRUE(variety.isDefault);
    const auto crop = *db().crops().findById(variety.cropId);
    EXPECT_EQ(crop.name, QStringLiteral("Oca"));
    EXPECT_EQ(crop.source, SourceKind::user);
    EXPECT_FALSE(QUuid::fromString(crop.id).isNull());
}

} // namespace
} // namespace vd
