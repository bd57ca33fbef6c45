#include "data/services/plants/planting_queries.h"

#include "data/helpers/crash_log.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/tables/planting_rows_table.h"
#include "data/tables/season_windows_table.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vd {
namespace {

using namespace vd::test;

class PlantingQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlace(db(), QStringLiteral("farm"), QStringLiteral("Farm"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantCrop(db(), {.id = QStringLiteral("bas"), .name = QStringLiteral("Basil")});
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
    }
    GardenDatabase& db() { return temp.db(); }
    QStringList ids(const std::vector<PlantingListItem>& items) {
        QStringList out;
        for (const auto& i : items)
            out << i.planting.id;
        return out;
    }
    TempDatabase temp;
};

TEST_F(PlantingQueriesTest, ActivePlantingsFilterByStatusAndPlaceAndSortByCropThenVariety) {
    addPlantRow(db(), {.id = QStringLiteral("p-roma"),
                       .varietyId = QStringLiteral("roma"),
                       .propertyId = QStringLiteral("home")});
    addPlantRow(db(), {.id = QStringLiteral("p-tom"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .propertyId = QStringLiteral("home"),
                       .status = PlantingStatus::planned});
    addPlantRow(db(), {.id = QStringLiteral("p-basil"), .varietyId = QStringLiteral("bas-unspec")});
    addPlantRow(db(), {.id = QStringLiteral("p-farm"),
                       .varietyId = QStringLiteral("roma"),
                       .propertyId = QStringLiteral("farm")});
    addPlantRow(db(), {.id = QStringLiteral("p-old"),
                       .varietyId = QStringLiteral("roma"),
                       .propertyId = QStringLiteral("home"),
                       .status = PlantingStatus::archived});
    PlantingQueries q(db());
    // "Roma" sorts before "Unspecified"; a planting of no place is listed under every place.
    EXPECT_EQ(ids(q.activePlantings(QStringLiteral("home"))),
              (QStringList{QStringLiteral("p-basil"), QStringLiteral("p-roma"), QStringLiteral("p-tom")}));
    EXPECT_EQ(ids(q.activePlantings(std::nullopt)),
              (QStringList{QStringLiteral("p-basil"), QStringLiteral("p-roma"), QStringLiteral("p-farm"),
                           QStringLiteral("p-tom")}));
    EXPECT_EQ(ids(q.allPlantings(QStringLiteral("home"))),
              (QStringList{QStringLiteral("p-basil"), QStringLiteral("p-roma"), QStringLiteral("p-old"),
                           QStringLiteral("p-tom")}));
    const auto archived = q.plantingById(QStringLiteral("p-old"));
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->crop->name, QStringLiteral("Tomato"));
    EXPECT_EQ(archived->variety->name, QStringLiteral("Roma"));
    EXPECT_FALSE(q.plantingById(QStringLiteral("missing")));
}

// A planting whose variety is gone, or whose variety's crop is gone, is not listed.
TEST_F(PlantingQueriesTest, PlantingsWithoutTheirCatalogueRowsAreLeftOut) {
    addPlantRow(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("roma")});
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db().execute(QStringLiteral("INSERT INTO plantings (id, variety_id, started_method, started_date) "
                                "VALUES ('orphan', 'gone', 'directSow', 0)"));
    db().execute(
        QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('stray', 'no-crop', 'Stray')"));
    db().execute(QStringLiteral("INSERT INTO plantings (id, variety_id, started_method, started_date) "
                                "VALUES ('cropless', 'stray', 'directSow', 0)"));
    db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    PlantingQueries q(db());
    EXPECT_EQ(ids(q.activePlantings(std::nullopt)), QStringList{QStringLiteral("p1")});
    EXPECT_EQ(ids(q.allPlantings(std::nullopt)), QStringList{QStringLiteral("p1")});
    EXPECT_FALSE(q.plantingById(QStringLiteral("orphan")));
    EXPECT_FALSE(q.plantingById(QStringLiteral("cropless")));
}

// A value this build does not know (a newer file's, a peer's) leaves that row out and the rest in.
TEST_F(PlantingQueriesTest, ARowWithAnUnknownValueIsSkippedAndTheRestListed) {
    CrashLog::instance().initAt(temp.folder() + QStringLiteral("/crash.log"));
    addPlantRow(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("roma")});
    addPlantRow(db(), {.id = QStringLiteral("p2"), .varietyId = QStringLiteral("roma")});
    db().execute(
        QStringLiteral("INSERT INTO plantings (id, variety_id, started_method, started_date, status) "
                       "VALUES ('odd', 'roma', 'directSow', 0, 'harvested')"));
    PlantingQueries q(db());
    EXPECT_EQ(ids(q.allPlantings(std::nullopt)), (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
    EXPECT_EQ(q.plantingsByCrop(QStringLiteral("tom")).size(), 2u);
    const QString log = CrashLog::instance().read();
    EXPECT_TRUE(log.contains(QStringLiteral("planting odd, column status"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("harvested")));
    CrashLog::instance().detach();
}

TEST_F(PlantingQueriesTest, ListedItemsAreTheirStoredRowsWithTheirPlotNames) {
    addPlot(db(), QStringLiteral("z-b"), QStringLiteral("home"), QStringLiteral("Bed B"));
    addPlot(db(), QStringLiteral("z-a"), QStringLiteral("home"), QStringLiteral("Bed A"));
    addPlot(db(), QStringLiteral("z-c"), QStringLiteral("home"), QStringLiteral("Bed C"));
    for (int i = 0; i < 6; ++i)
        addPlantRow(db(), {.id = QStringLiteral("p%1").arg(i),
                           .varietyId = i % 2 ? QStringLiteral("roma") : QStringLiteral("bas-unspec"),
                           .propertyId = i == 5 ? std::nullopt : std::optional(QStringLiteral("home")),
                           .status = i == 3 ? PlantingStatus::planned : PlantingStatus::active,
                           .started = day(2024, 3, 1 + i)});
    linkPlot(db(), QStringLiteral("p1"), QStringLiteral("z-c"));
    linkPlot(db(), QStringLiteral("p2"), QStringLiteral("z-a"));
    linkPlot(db(), QStringLiteral("p1"), QStringLiteral("z-a"));
    linkPlot(db(), QStringLiteral("p1"), QStringLiteral("z-b"));
    // In the order of the link's key (the plot id), whatever order they were linked in.
    const std::map<QString, QStringList> plots{
        {QStringLiteral("p1"), {QStringLiteral("Bed A"), QStringLiteral("Bed B"), QStringLiteral("Bed C")}},
        {QStringLiteral("p2"), {QStringLiteral("Bed A")}}};
    const auto items = PlantingQueries(db()).activePlantings(QStringLiteral("home"));
    ASSERT_EQ(items.size(), 6u);
    for (const auto& item : items) {
        SCOPED_TRACE(item.planting.id.toStdString());
        EXPECT_EQ(item.planting, *db().plantings().findById(item.planting.id));
        EXPECT_EQ(item.variety, *db().varieties().findById(item.planting.varietyId));
        EXPECT_EQ(item.crop, *db().crops().findById(item.variety->cropId));
        const auto linked = plots.find(item.planting.id);
        EXPECT_EQ(item.zoneNames, linked == plots.end() ? QStringList() : linked->second);
        EXPECT_TRUE(item.rowBreakdown.empty());
    }
}

// A list holds each variety and crop once, shared by its plantings; a list read again is equal to
// the first (so a stream does not show an unchanged list as new) and one with a changed crop is not.
TEST_F(PlantingQueriesTest, PlantingsShareTheirCatalogueRowsAndListsCompareByValue) {
    for (int i = 0; i < 4; ++i)
        addPlantRow(db(), {.id = QStringLiteral("p%1").arg(i),
                           .varietyId = i < 2 ? QStringLiteral("roma") : QStringLiteral("tom-unspec")});
    addPlantRow(db(), {.id = QStringLiteral("p-basil"), .varietyId = QStringLiteral("bas-unspec")});
    PlantingQueries q(db());
    const auto items = q.activePlantings(std::nullopt);
    ASSERT_EQ(items.size(), 5u);
    const auto item = [](const std::vector<PlantingListItem>& list,
                         const char* id) -> const PlantingListItem& {
        for (const auto& i : list)
            if (i.planting.id == QLatin1String(id))
                return i;
        throw std::out_of_range(id);
    };
    const auto& roma = item(items, "p0");
    const auto& tomato = item(items, "p2");
    EXPECT_TRUE(roma.variety.isSameRow(item(items, "p1").variety));
    EXPECT_TRUE(tomato.variety.isSameRow(item(items, "p3").variety));
    EXPECT_FALSE(roma.variety.isSameRow(tomato.variety));
    // Two varieties of one crop hold the one crop row.
    EXPECT_TRUE(roma.crop.isSameRow(tomato.crop));
    EXPECT_FALSE(roma.crop.isSameRow(item(items, "p-basil").crop));

    const auto again = q.activePlantings(std::nullopt);
    EXPECT_FALSE(item(again, "p0").variety.isSameRow(roma.variety));
    EXPECT_EQ(again, items);
    db().execute(QStringLiteral("UPDATE crops SET also_known_as = 'Love apple' WHERE id = 'tom'"));
    const auto changed = q.activePlantings(std::nullopt);
    EXPECT_NE(changed, items);
    EXPECT_EQ(item(changed, "p-basil"), item(items, "p-basil"));
    EXPECT_EQ(item(changed, "p0").crop->alsoKnownAs, QStringLiteral("Love apple"));
    EXPECT_TRUE(item(changed, "p0").crop.isSameRow(item(changed, "p3").crop));
}

TEST_F(PlantingQueriesTest, PlotNamesAndPlotListsFollowTheLinks) {
    addPlot(db(), QStringLiteral("z-bed"), QStringLiteral("home"), QStringLiteral("Bed 2"));
    addPlot(db(), QStringLiteral("z-api"), QStringLiteral("home"), QStringLiteral("Hives"), ZoneKind::apiary);
    addPlot(db(), QStringLiteral("z-bed1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
    addPlot(db(), QStringLiteral("z-farm"), QStringLiteral("farm"), QStringLiteral("North field"),
            ZoneKind::field);
    addPlantRow(
        db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("roma"), .started = day(2024, 3, 1)});
    addPlantRow(db(), {.id = QStringLiteral("p2"),
                       .varietyId = QStringLiteral("bas-unspec"),
                       .status = PlantingStatus::archived,
                       .started = day(2024, 5, 1)});
    linkPlot(db(), QStringLiteral("p1"), QStringLiteral("z-bed"));
    linkPlot(db(), QStringLiteral("p1"), QStringLiteral("z-api"));
    linkPlot(db(), QStringLiteral("p2"), QStringLiteral("z-bed"));
    db().plantingRows().insert(PlantingRowsCompanion{
        .plantingId = QStringLiteral("p1"), .rowLabel = QStringLiteral("A"), .quantity = 4});
    db().plantingRows().insert(PlantingRowsCompanion{
        .plantingId = QStringLiteral("p1"), .rowLabel = QStringLiteral("B"), .quantity = 2});

    PlantingQueries q(db());
    QStringList plotNames;
    for (const auto& z : q.allPlots(QStringLiteral("home")))
        plotNames << z.name;
    // Kinds sort by their stored names: apiary before bed.
    EXPECT_EQ(plotNames,
              (QStringList{QStringLiteral("Hives"), QStringLiteral("Bed 1"), QStringLiteral("Bed 2")}));
    EXPECT_EQ(q.allPlots(std::nullopt).size(), 4u);

    auto names = q.plantingById(QStringLiteral("p1"))->zoneNames;
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Bed 2"), QStringLiteral("Hives")}));
    QStringList linked;
    for (const auto& z : q.plotsForPlanting(QStringLiteral("p1")))
        linked << z.id;
    EXPECT_EQ(linked, (QStringList{QStringLiteral("z-api"), QStringLiteral("z-bed")}));

    // Any status, newest start first, with row shares.
    const auto inBed = q.plantingsForPlot(QStringLiteral("z-bed"), q.plantingRowBreakdowns());
    EXPECT_EQ(ids(inBed), (QStringList{QStringLiteral("p2"), QStringLiteral("p1")}));
    EXPECT_TRUE(inBed[0].rowBreakdown.empty());
    ASSERT_EQ(inBed[1].rowBreakdown.size(), 2u);
    EXPECT_EQ(inBed[1].rowBreakdown[0], (PlantingRowEntry{QStringLiteral("A"), 4}));
    EXPECT_TRUE(inBed[1].zoneNames.isEmpty());
}

TEST_F(PlantingQueriesTest, CropHistoryLossesAndSeasonModel) {
    addPlantRow(db(), {.id = QStringLiteral("old"),
                       .varietyId = QStringLiteral("roma"),
                       .propertyId = QStringLiteral("farm"),
                       .status = PlantingStatus::archived,
                       .started = day(2021, 4, 1)});
    addPlantRow(db(), {.id = QStringLiteral("new"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .status = PlantingStatus::planned,
                       .started = day(2025, 4, 1)});
    addPlantRow(db(), {.id = QStringLiteral("basil"), .varietyId = QStringLiteral("bas-unspec")});
    QStringList byCrop;
    for (const auto& p : PlantingQueries(db()).plantingsByCrop(QStringLiteral("tom")))
        byCrop << p.id;
    EXPECT_EQ(byCrop, (QStringList{QStringLiteral("new"), QStringLiteral("old")}));

    for (const auto& [id, when] : {std::pair{"l1", day(2024, 5, 1)}, std::pair{"l2", day(2024, 6, 1)}})
        db().plantingLossEvents().insert(PlantingLossEventsCompanion{.id = QString::fromLatin1(id),
                                                                     .plantingId = QStringLiteral("basil"),
                                                                     .occurredAt = when,
                                                                     .quantity = 1});
    const auto losses = PlantingQueries(db()).lossesForPlanting(QStringLiteral("basil"));
    ASSERT_EQ(losses.size(), 2u);
    EXPECT_EQ(losses[0].id, QStringLiteral("l2"));

    EXPECT_FALSE(PlantingQueries(db()).activeSeasonModel());
    SeasonWindowRepository(db()).save(1, 2, QStringLiteral("heatBased"), QStringLiteral("heatBased"), 300,
                                      100, std::nullopt, QStringLiteral("home"));
    ActivePropertyRepository(db()).store(QStringLiteral("home"));
    EXPECT_EQ(PlantingQueries(db()).activeSeasonModel(), SeasonModel::heatBased);
    db().execute(QStringLiteral("UPDATE season_windows SET model = 'monsoon'"));
    EXPECT_FALSE(PlantingQueries(db()).activeSeasonModel());
}

} // namespace
} // namespace vd
