#include "data/db/garden_database.h"
#include "data/services/plants/planting_mutator.h"
#include "data/services/plants/plot_mutator.h"
#include "data/tables/planting_rows_table.h"
#include "features/plants/plant_providers.h"
#include "shared/providers/database_provider.h"

#include "data/repositories/season_window_repository.h"
#include "data/tables/season_windows_table.h"
#include "support/plant_container.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class PlantProvidersTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlace(db(), QStringLiteral("farm"), QStringLiteral("Farm"));
        addPlot(db(), QStringLiteral("z1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlot(db(), QStringLiteral("z2"), QStringLiteral("farm"), QStringLiteral("Field 1"),
                ZoneKind::field);
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantRow(db(), {.id = QStringLiteral("home-p"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .propertyId = QStringLiteral("home")});
        addPlantRow(db(), {.id = QStringLiteral("farm-p"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .propertyId = QStringLiteral("farm")});
        addPlantRow(db(), {.id = QStringLiteral("shared-p"), .varietyId = QStringLiteral("tom-unspec")});
        container = plantContainer(temp.path());
    }
    GardenDatabase& db() { return temp.db(); }
    template <class P> QStringList plantingIds(const P& provider) {
        QStringList out;
        const auto& state = container->read(provider);
        if (state.hasValue())
            for (const auto& item : state.value())
                out << item.planting.id;
        return out;
    }
    TempDatabase temp;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(PlantProvidersTest, ListsFollowTheActivePlace) {
    auto keep = container->listen(activePlantingsProvider, [](const auto&) {});
    auto keepPlots = container->listen(allPlotsProvider, [](const auto&) {});
    settle(*container);
    EXPECT_EQ(plantingIds(activePlantingsProvider).size(), 3);
    EXPECT_EQ(container->read(allPlotsProvider).value().size(), 2u);

    setActivePlace(*container, QStringLiteral("home"));
    settle(*container);
    auto ids = plantingIds(activePlantingsProvider);
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("home-p"), QStringLiteral("shared-p")}));
    ASSERT_EQ(container->read(allPlotsProvider).value().size(), 1u);
    EXPECT_EQ(container->read(allPlotsProvider).value()[0].id, QStringLiteral("z1"));
}

TEST_F(PlantProvidersTest, AWriteReachesEveryWatchingList) {
    const auto& byId = plantingByIdProvider(QStringLiteral("home-p"));
    auto keepItem = container->listen(byId, [](const auto&) {});
    auto keepPlots =
        container->listen(plotsForPlantingProvider(QStringLiteral("home-p")), [](const auto&) {});
    auto keepInPlot = container->listen(plantingsForPlotProvider(QStringLiteral("z1")), [](const auto&) {});
    settle(*container);
    EXPECT_TRUE(container->read(byId).value()->zoneNames.isEmpty());
    EXPECT_TRUE(container->read(plantingsForPlotProvider(QStringLiteral("z1"))).value().empty());

    PlantingMutator(*container->read(databaseProvider))
        .setPlots(QStringLiteral("home-p"), {QStringLiteral("z1")});
    settle(*container);
    EXPECT_EQ(container->read(byId).value()->zoneNames, QStringList{QStringLiteral("Bed 1")});
    EXPECT_EQ(container->read(plotsForPlantingProvider(QStringLiteral("home-p"))).value().size(), 1u);
    EXPECT_EQ(container->read(plantingsForPlotProvider(QStringLiteral("z1"))).value().size(), 1u);

    // A plot rename shows at once.
    PlotMutator(*container->read(databaseProvider)).rename(QStringLiteral("z1"), QStringLiteral("Front bed"));
    settle(*container);
    EXPECT_EQ(container->read(byId).value()->zoneNames, QStringList{QStringLiteral("Front bed")});

    // Row shares arrive through their own provider.
    db().plantingRows().insert(PlantingRowsCompanion{
        .plantingId = QStringLiteral("home-p"), .rowLabel = QStringLiteral("A"), .quantity = 3});
    settle(*container);
    const auto inPlot = container->read(plantingsForPlotProvider(QStringLiteral("z1"))).value();
    ASSERT_EQ(inPlot.size(), 1u);
    EXPECT_EQ(inPlot[0].rowBreakdown, (std::vector<PlantingRowEntry>{{QStringLiteral("A"), 3}}));

    // A deleted planting gives nothing, not an error.
    PlantingMutator(*container->read(databaseProvider)).deletePlantingPermanent(QStringLiteral("home-p"));
    settle(*container);
    const auto& gone = container->read(byId);
    ASSERT_TRUE(gone.hasValue());
    EXPECT_FALSE(gone.hasError());
    EXPECT_FALSE(gone.value().has_value());
}

TEST_F(PlantProvidersTest, OneWriteAmongTwoThousandPlantingsIsOneReRun) {
    db().transaction([&] {
        for (int i = 0; i < 2000; ++i)
            addPlantRow(db(),
                        {.id = QStringLiteral("bulk-%1").arg(i), .varietyId = QStringLiteral("tom-unspec")});
    });
    int emissions = 0;
    auto keep =
        container->listen(activePlantingsProvider, [&](const AsyncValue<std::vector<PlantingListItem>>& v) {
            if (v.hasValue() && !v.isLoading())
                ++emissions;
        });
    settle(*container);
    ASSERT_EQ(container->read(activePlantingsProvider).value().size(), 2003u);
    const int before = emissions;

    PlantingMutator(*container->read(databaseProvider)).setNative(QStringLiteral("bulk-7"), true);
    settle(*container);
    EXPECT_EQ(emissions, before + 1);

    // Many writes in one event-loop turn still re-run the list once.
    for (int i = 0; i < 50; ++i)
        PlantingMutator(*container->read(databaseProvider))
            .setGrowEnvironment(QStringLiteral("bulk-%1").arg(i), GrowEnvironment::rowCover);
    settle(*container);
    EXPECT_EQ(emissions, before + 2);
}

TEST_F(PlantProvidersTest, SeasonModelAndLossesAndCropHistory) {
    SeasonWindowRepository(db()).save(1, 2, QStringLiteral("tropicalWetDry"),
                                      QStringLiteral("tropicalWetDry"), 1, 2);
    auto keepModel = container->listen(activeSeasonModelProvider, [](const auto&) {});
    auto keepCrop = container->listen(plantingsByCropProvider(QStringLiteral("tom")), [](const auto&) {});
    auto keepLoss =
        container->listen(lossesForPlantingProvider(QStringLiteral("home-p")), [](const auto&) {});
    settle(*container);
    EXPECT_EQ(container->read(activeSeasonModelProvider).value(), SeasonModel::tropicalWetDry);
    EXPECT_EQ(container->read(plantingsByCropProvider(QStringLiteral("tom"))).value().size(), 3u);
    EXPECT_TRUE(container->read(lossesForPlantingProvider(QStringLiteral("home-p"))).value().empty());
    db().plantingLossEvents().insert(PlantingLossEventsCompanion{.id = QStringLiteral("l1"),
                                                                 .plantingId = QStringLiteral("home-p"),
                                                                 .occurredAt = day(2024, 1, 1),
                                                                 .quantity = 2});
    settle(*container);
    EXPECT_EQ(container->read(lossesForPlantingProvider(QStringLiteral("home-p"))).value().size(), 1u);
}

} // namespace
} // namespace vd
