#include "data/services/planning/plot_timeline_service.h"

#include "data/helpers/property_time_zone.h"
#include "data/tables/forecasts_table.h"
#include "platform/clock.h"
#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const FrostDates kTimelineFrost{QDate(2025, 4, 15), QDate(2025, 10, 15)};

class PlotTimelineServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlanningPlace(db());
        addPlanningPlot(db(), QStringLiteral("bed"));
        addPlanningPlot(db(), QStringLiteral("orchard"), {}, ZoneKind::orchard);
        addPlanCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Cherry Tomato")});
        addPlanCrop(db(), {.id = QStringLiteral("lettuce"),
                           .name = QStringLiteral("Red Lettuce"),
                           .daysToMaturity = 45,
                           .daysToMaturityMax = 50});
        addPlanCrop(db(),
                    {.id = QStringLiteral("melon"), .name = QStringLiteral("Melon"), .frostHardy = false});
        addPlanCrop(db(), {.id = QStringLiteral("chard"), .name = QStringLiteral("Chard")});
    }
    GardenDatabase& db() { return temp.db(); }
    PlotTimelineService timeline() { return PlotTimelineService(db(), frost); }
    void grow(const QString& id, const QString& crop, const QString& plot, PlanPlanting p = {}) {
        p.id = id;
        p.varietyId = unspecified(crop);
        addPlantingIn(db(), p, {plot});
    }
    PlotOccupant only(const QString& plot) {
        for (const auto& e : timeline().projectPlots())
            if (e.zoneId == plot) {
                EXPECT_EQ(e.occupants.size(), 1u);
                return e.occupants.front();
            }
        ADD_FAILURE() << "no entry for " << plot.toStdString();
        return {};
    }

    TempDatabase temp;
    ScopedClock clock{on(2025, 6, 1)};
    FixedFrostDates frost{kTimelineFrost};
};

TEST_F(PlotTimelineServiceTest, NoGrowingPlotsReadNothing) {
    db().zones().deleteWhere(QStringLiteral("kind = 'bed'"));
    grow(QStringLiteral("t"), QStringLiteral("tomato"), QStringLiteral("orchard"));
    EXPECT_TRUE(timeline().projectPlots().empty());
    EXPECT_EQ(frost.calls, 0);
}

TEST_F(PlotTimelineServiceTest, EachSourceOfAFreeDate) {
    const QDateTime started = on(2025, 5, 1);
    addPlanCrop(db(), {.id = QStringLiteral("pea"),
                       .name = QStringLiteral("Pea"),
                       .daysToMaturity = 60,
                       .templateId = QStringLiteral("pea-t")});
    addRule(db(), QStringLiteral("pea-t"), LifecycleAction::harvestWindowClose,
            LifecycleReference::transplantDate, 70, 80);
    addPlanCrop(db(), {.id = QStringLiteral("kale"),
                       .name = QStringLiteral("Kale"),
                       .daysToMaturity = 55,
                       .templateId = QStringLiteral("kale-t")});
    addRule(db(), QStringLiteral("kale-t"), LifecycleAction::harvestWindowOpen,
            LifecycleReference::transplantDate, 50, 60);
    struct Case {
        const char* crop;
        std::optional<QDateTime> transplanted;
        std::optional<QDateTime> free;
        bool frostEstimate;
    };
    const std::vector<Case> cases{
        {"tomato", std::nullopt, std::nullopt, false},                 // keeps producing
        {"lettuce", std::nullopt, started.addDays(50), false},         // the longer maturity
        {"pea", std::nullopt, started.addDays(80), false},             // never transplanted: from the start
        {"pea", on(2025, 5, 10), on(2025, 5, 10).addDays(80), false},  // harvest close from the transplant
        {"kale", on(2025, 5, 10), on(2025, 5, 10).addDays(55), false}, // maturity from the transplant
        {"melon", std::nullopt, propertyDateTime(QDate(2025, 10, 15), QTime(0, 0)),
         true},                                       // tender: the frost
        {"chard", std::nullopt, std::nullopt, false}, // hardiness unknown: no date
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString plot = QStringLiteral("plot%1").arg(++n);
        addPlanningPlot(db(), plot);
        grow(QStringLiteral("p%1").arg(n), QString::fromLatin1(c.crop), plot,
             {.started = started, .transplanted = c.transplanted});
        const PlotOccupant o = only(plot);
        EXPECT_EQ(o.estimatedFreeDate, c.free) << c.crop;
        EXPECT_EQ(o.frostEstimate, c.frostEstimate) << c.crop;
    }
}

TEST_F(PlotTimelineServiceTest, APlotIsFreeWhenItsLastDatedOccupantIs) {
    grow(QStringLiteral("t"), QStringLiteral("tomato"), QStringLiteral("bed"));
    auto entries = timeline().projectPlots();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FALSE(entries[0].freeDate());
    grow(QStringLiteral("l"), QStringLiteral("lettuce"), QStringLiteral("bed"));
    entries = timeline().projectPlots();
    ASSERT_EQ(entries[0].occupants.size(), 2u);
    EXPECT_EQ(entries[0].freeDate(), PlanPlanting{}.started.addDays(50));
    EXPECT_FALSE(entries[0].isEmpty());
}

TEST_F(PlotTimelineServiceTest, TheFrostFallbackMovesOnAndNeedsAFrostSeason) {
    grow(QStringLiteral("m"), QStringLiteral("melon"), QStringLiteral("bed"));
    {
        ScopedClock late(on(2025, 11, 1));
        EXPECT_EQ(only(QStringLiteral("bed")).estimatedFreeDate,
                  propertyDateTime(QDate(2026, 10, 15), QTime(0, 0)));
    }
    frost.set(FrostDates{QDate(2025, 1, 1), QDate(2025, 12, 31)});
    EXPECT_FALSE(only(QStringLiteral("bed")).estimatedFreeDate)
        << "a frost-free climate has no frost to end it";
}

TEST_F(PlotTimelineServiceTest, SustainedHeatFlagsBoltingCropsWithACatalogueDate) {
    for (int d = 0; d < 4; ++d)
        db().forecasts().insert(ForecastsCompanion{.id = QStringLiteral("f%1").arg(d),
                                                   .propertyId = QStringLiteral("home"),
                                                   .retrievedAt = on(2025, 6, 1),
                                                   .validForDate = on(2025, 6, 1 + d, 0),
                                                   .highF = 95.0});
    grow(QStringLiteral("l"), QStringLiteral("lettuce"), QStringLiteral("bed"));
    auto entries = timeline().projectPlots();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].occupants[0].heatStressed);
    EXPECT_TRUE(entries[0].hasHeatStressedOccupant());

    // Dated only by the frost fallback, the same flag says nothing.
    const PlotTimelineEntry fallback{QStringLiteral("x"),
                                     {PlotOccupant{QStringLiteral("Lettuce"), on(2025, 10, 15), true, true}}};
    EXPECT_FALSE(fallback.hasHeatStressedOccupant());
    EXPECT_TRUE(isBoltingProneCrop(QStringLiteral(" Beetroot ")));
    EXPECT_FALSE(isBoltingProneCrop(QStringLiteral("Tomato")));
}

TEST_F(PlotTimelineServiceTest, PlannedWindowsPreferTransplantRulesAndTheEarliestEnd) {
    addPlanCrop(db(), {.id = QStringLiteral("pepper"),
                       .name = QStringLiteral("Pepper"),
                       .templateId = QStringLiteral("pepper-t")});
    addRule(db(), QStringLiteral("pepper-t"), LifecycleAction::sowOutdoor, LifecycleReference::lastFrost, 0,
            100);
    addRule(db(), QStringLiteral("pepper-t"), LifecycleAction::transplantOut, LifecycleReference::lastFrost,
            40, 70);
    addRule(db(), QStringLiteral("pepper-t"), LifecycleAction::transplantOut, LifecycleReference::firstFrost,
            -90, -60);
    addPlanCrop(db(), {.id = QStringLiteral("onion"),
                       .name = QStringLiteral("Onion"),
                       .templateId = QStringLiteral("onion-t")});
    addRule(db(), QStringLiteral("onion-t"), LifecycleAction::transplantOut, LifecycleReference::plantDate, 0,
            10);
    addPlanCrop(
        db(),
        {.id = QStringLiteral("pea"), .name = QStringLiteral("Pea"), .templateId = QStringLiteral("pea-t")});
    addRule(db(), QStringLiteral("pea-t"), LifecycleAction::sowOutdoor, LifecycleReference::lastFrost, -30,
            0);
    addPlanCrop(db(), {.id = QStringLiteral("leek"),
                       .name = QStringLiteral("Leek"),
                       .templateId = QStringLiteral("leek-t")});
    addRule(db(), QStringLiteral("leek-t"), LifecycleAction::sowOutdoor, LifecycleReference::firstFrost, -30,
            -60);
    for (const char* crop : {"pepper", "onion", "pea", "leek"})
        addPlanPlanting(db(), {.id = QString::fromLatin1(crop),
                               .varietyId = unspecified(QString::fromLatin1(crop)),
                               .status = PlantingStatus::planned});
    addPlanPlanting(db(), {.id = QStringLiteral("nursery"),
                           .varietyId = unspecified(QStringLiteral("pepper")),
                           .needsPlacement = true});

    const auto windows = timeline().projectPlannedWindows(on(2025, 5, 1));
    // Pepper: transplant rules only; Apr 15 + 70 = Jun 24 ends before Oct 15 − 60 = Aug 16.
    // Onion: anchored to its plant date; pea: ended; leek: ends before it starts.
    const PlannedCropWindow pepper{QStringLiteral("Pepper"), QDate(2025, 5, 25), QDate(2025, 6, 24)};
    EXPECT_EQ(windows, (std::vector<PlannedCropWindow>{pepper, pepper}));

    frost.set(FrostDates{QDate(2025, 1, 1), QDate(2025, 12, 31)});
    EXPECT_EQ(timeline().projectPlannedWindows(on(2025, 5, 1)).size(), 2u) << "frost-free still dates plans";
    frost.set(std::nullopt);
    EXPECT_TRUE(timeline().projectPlannedWindows(on(2025, 5, 1)).empty());
}

TEST(PlotTimelineCrops, ContinuousHarvest) {
    for (const char* name : {"Tomato", " cherry tomato ", "Bell Pepper", "Zucchini", "Thai Basil"})
        EXPECT_TRUE(isContinuousHarvestCrop(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(isContinuousHarvestCrop(QStringLiteral("Lettuce")));
}

} // namespace
} // namespace vd
