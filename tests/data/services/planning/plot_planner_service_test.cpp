#include "data/services/planning/plot_planner_service.h"

#include "data/services/planning/seed_inventory_service.h"
#include "platform/clock.h"
#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QString kLate = QStringLiteral(" would normally need to be started (often indoors) earlier in the "
                                     "season to mature before the average first "
                                     "frost — only worth planting now if it's already started.");
const QString kRested = QStringLiteral(
    " years — suggested anyway because there weren't enough other season-appropriate options.");
const QString kElsewhere = QStringLiteral(" already growing or planned in another bed — repeating because "
                                          "there weren't enough distinct families to "
                                          "spread across every bed.");

// Frost 40 days after the clock's day.
const FrostDates kPlannerFrost{QDate(2025, 4, 15), QDate(2025, 9, 10)};

class PlotPlannerServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlanningPlace(db());
        for (const char* plot : {"bed1", "bed2"})
            addPlanningPlot(db(), QString::fromLatin1(plot));
    }
    GardenDatabase& db() { return temp.db(); }
    PlotPlannerService planner() { return PlotPlannerService(db(), frost); }
    void grewLastYear(const QString& crop, const QString& plot) {
        addPlantingIn(db(), {.id = crop + plot, .varietyId = unspecified(crop), .started = on(2024, 5, 1)},
                      {plot});
    }
    static QStringList names(const PlotPlan& plan) {
        QStringList out;
        for (const auto& s : plan.suggestions)
            out << s.cropName;
        return out;
    }

    TempDatabase temp;
    ScopedClock clock{on(2025, 8, 1)};
    FixedFrostDates frost{kPlannerFrost};
};

TEST_F(PlotPlannerServiceTest, PenaltiesAndReasons) {
    addPlanCrop(db(), {.id = QStringLiteral("tomato"),
                       .name = QStringLiteral("Tomato"),
                       .family = RotationFamily::solanaceae});
    addPlanCrop(db(), {.id = QStringLiteral("bean"),
                       .name = QStringLiteral("Bean"),
                       .family = RotationFamily::fabaceae,
                       .daysToMaturity = 30});
    addPlanCrop(db(), {.id = QStringLiteral("onion"),
                       .name = QStringLiteral("Onion"),
                       .family = RotationFamily::alliaceae,
                       .daysToMaturity = 20});
    addPlanCrop(db(), {.id = QStringLiteral("basil"), .name = QStringLiteral("Basil"), .daysToMaturity = 20});
    addPlanCrop(db(),
                {.id = QStringLiteral("clover"), .name = QStringLiteral("Clover"), .use = PlantUse::cover});
    grewLastYear(QStringLiteral("bean"), QStringLiteral("bed1"));
    grewLastYear(QStringLiteral("tomato"), QStringLiteral("bed1"));

    const auto plans = planner().planPlots({QStringLiteral("bed1")}, {RotationFamily::alliaceae});
    ASSERT_EQ(plans.size(), 1u);
    const auto& s = plans[0].suggestions;
    // Basil: no family (1). Onion: avoided (1). Bean: rested (2). Tomato: rested and late (6).
    ASSERT_EQ(names(plans[0]), (QStringList{QStringLiteral("Basil"), QStringLiteral("Onion"),
                                            QStringLiteral("Bean"), QStringLiteral("Tomato")}));
    struct Expect {
        std::optional<QString> reason;
        bool estimated;
    };
    const std::vector<Expect> expected{
        {std::nullopt, false},
        {QStringLiteral("Alliums") + kElsewhere, false},
        {QStringLiteral("Legumes were grown here within the last 3") + kRested, false},
        {QStringLiteral("Nightshades were grown here within the last 3") + kRested + u' ' +
             QStringLiteral("Tomato") + kLate,
         true},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s[i].reason, expected[i].reason) << i;
        EXPECT_EQ(s[i].timingEstimated, expected[i].estimated) << i;
        EXPECT_EQ(s[i].tier, PlotPlanTier::catalogFit) << i;
    }
}

TEST_F(PlotPlannerServiceTest, ATomatoWithoutRulesNeedsSixWeeksIndoors) {
    addPlanCrop(db(), {.id = QStringLiteral("tomato"),
                       .name = QStringLiteral("Tomato"),
                       .family = RotationFamily::solanaceae});
    struct Case {
        std::optional<FrostDates> frost;
        QDateTime now;
        bool late;
    };
    const std::vector<Case> cases{
        {kPlannerFrost, on(2025, 8, 1), true},   // 40 days < 42 + 7
        {kPlannerFrost, on(2025, 7, 20), false}, // 52 days
        {kPlannerFrost, on(2025, 10, 1), false}, // passed: next year's frost
        {std::nullopt, on(2025, 8, 1), false},   // no frost data: never late
    };
    for (const auto& c : cases) {
        ScopedClock at(c.now);
        frost.set(c.frost);
        const auto plan = planner().planPlots({QStringLiteral("bed1")}, {}).front();
        ASSERT_EQ(plan.suggestions.size(), 1u);
        EXPECT_TRUE(plan.suggestions[0].timingEstimated);
        EXPECT_EQ(plan.suggestions[0].reason.has_value(), c.late) << c.now.toString().toStdString();
    }
}

TEST_F(PlotPlannerServiceTest, SeedStockComesFirstNeverPlantedBeforeLongUnplanted) {
    addPlanCrop(db(), {.id = QStringLiteral("pea"),
                       .name = QStringLiteral("Pea"),
                       .family = RotationFamily::fabaceae,
                       .daysToMaturity = 20});
    addPlanCrop(db(), {.id = QStringLiteral("kale"),
                       .name = QStringLiteral("Kale"),
                       .family = RotationFamily::brassicaceae,
                       .daysToMaturity = 20});
    addPlanCrop(db(), {.id = QStringLiteral("carrot"),
                       .name = QStringLiteral("Carrot"),
                       .family = RotationFamily::apiaceae,
                       .daysToMaturity = 10});
    addPlanPlanting(db(), {.id = QStringLiteral("oldpea"),
                           .varietyId = unspecified(QStringLiteral("pea")),
                           .status = PlantingStatus::archived,
                           .started = on(2020, 5, 1),
                           .archivedAt = on(2020, 9, 1)});
    SeedInventoryService seeds(db());
    for (const char* crop : {"pea", "kale"})
        seeds.add(unspecified(QString::fromLatin1(crop)), std::nullopt, DatePrecision::day, std::nullopt,
                  std::nullopt, std::nullopt);
    const auto plan = planner().planPlots({QStringLiteral("bed1")}, {RotationFamily::brassicaceae}).front();
    ASSERT_GE(plan.suggestions.size(), 2u);
    // Kale is avoided (penalty 1) yet never planted; pea is clean: penalty decides first.
    EXPECT_EQ(plan.suggestions[0].cropName, QStringLiteral("Pea"));
    EXPECT_EQ(plan.suggestions[0].tier, PlotPlanTier::seedCatalog);
    EXPECT_EQ(plan.suggestions[1].cropName, QStringLiteral("Carrot"));
    EXPECT_EQ(std::count_if(plan.suggestions.begin(), plan.suggestions.end(),
                            [](const auto& s) { return s.tier == PlotPlanTier::seedCatalog; }),
              1);

    // Without frost data the kale's assumed six weeks indoors cannot make it late.
    frost.set(std::nullopt);
    const auto even = planner().planPlots({QStringLiteral("bed1")}, {}).front();
    EXPECT_EQ(even.suggestions[0].cropName, QStringLiteral("Kale"))
        << "never planted outranks five years ago";
}

TEST_F(PlotPlannerServiceTest, CoverCropsFillInOrStandBesideACompromise) {
    for (const char* cover : {"Rye", "Vetch", "Clover", "Phacelia", "Buckwheat"})
        addPlanCrop(db(), {.id = QString::fromLatin1(cover).toLower(),
                           .name = QString::fromLatin1(cover),
                           .use = PlantUse::cover});
    auto plan = planner().planPlots({QStringLiteral("bed1")}, {}).front();
    EXPECT_EQ(names(plan), (QStringList{QStringLiteral("Rye"), QStringLiteral("Vetch"),
                                        QStringLiteral("Clover"), QStringLiteral("Phacelia")}));
    for (const auto& s : plan.suggestions) {
        EXPECT_EQ(s.tier, PlotPlanTier::coverCrop);
        EXPECT_FALSE(s.reason);
    }

    addPlanCrop(db(), {.id = QStringLiteral("bean"),
                       .name = QStringLiteral("Bean"),
                       .family = RotationFamily::fabaceae,
                       .daysToMaturity = 20});
    grewLastYear(QStringLiteral("bean"), QStringLiteral("bed1"));
    plan = planner().planPlots({QStringLiteral("bed1")}, {}).front();
    EXPECT_EQ(names(plan), (QStringList{QStringLiteral("Bean"), QStringLiteral("Rye")}))
        << "a compromise at the top";

    addPlanCrop(db(), {.id = QStringLiteral("carrot"),
                       .name = QStringLiteral("Carrot"),
                       .family = RotationFamily::apiaceae,
                       .daysToMaturity = 20});
    plan = planner().planPlots({QStringLiteral("bed1")}, {}).front();
    EXPECT_EQ(names(plan), (QStringList{QStringLiteral("Carrot"), QStringLiteral("Bean")}))
        << "a clean fit first";
}

TEST_F(PlotPlannerServiceTest, TheMostConstrainedPlotIsPlannedFirstAndResultsKeepTheGivenOrder) {
    frost.set(std::nullopt);
    addPlanCrop(db(), {.id = QStringLiteral("tomato"),
                       .name = QStringLiteral("Tomato"),
                       .family = RotationFamily::solanaceae,
                       .daysToMaturity = 20});
    addPlanCrop(db(), {.id = QStringLiteral("carrot"),
                       .name = QStringLiteral("Carrot"),
                       .family = RotationFamily::apiaceae,
                       .daysToMaturity = 25});
    grewLastYear(QStringLiteral("tomato"), QStringLiteral("bed2"));
    // bed2 rests from nightshades: one open family, so it is planned first and takes carrots.
    const auto plans =
        planner().planPlots({QStringLiteral("bed1"), QStringLiteral("bed2"), QStringLiteral("nowhere")}, {});
    ASSERT_EQ(plans.size(), 3u);
    EXPECT_EQ(plans[0].suggestions.front().cropName, QStringLiteral("Tomato"));
    EXPECT_EQ(plans[1].suggestions.front().cropName, QStringLiteral("Carrot"));
    EXPECT_FALSE(plans[2].suggestions.empty()) << "an unknown plot still gets a plan";
}

TEST_F(PlotPlannerServiceTest, NoPlotsReadNothing) {
    EXPECT_TRUE(planner().planPlots({}, {}).empty());
    EXPECT_EQ(frost.calls, 0);
}

TEST_F(PlotPlannerServiceTest, FamiliesElsewhereAreThoseOfThePlacesOtherPlots) {
    addPlanningPlace(db(), QStringLiteral("cabin"), 1'600'000'000);
    addPlanningPlot(db(), QStringLiteral("far"), {}, ZoneKind::bed, QStringLiteral("cabin"));
    for (const auto& [id, family] : std::vector<std::pair<QString, RotationFamily>>{
             {QStringLiteral("tomato"), RotationFamily::solanaceae},
             {QStringLiteral("bean"), RotationFamily::fabaceae},
             {QStringLiteral("kale"), RotationFamily::brassicaceae},
             {QStringLiteral("onion"), RotationFamily::alliaceae}})
        addPlanCrop(db(), {.id = id, .name = id, .family = family});
    addPlantingIn(db(), {.id = QStringLiteral("t"), .varietyId = unspecified(QStringLiteral("tomato"))},
                  {QStringLiteral("bed2")});
    addPlantingIn(db(),
                  {.id = QStringLiteral("b"),
                   .varietyId = unspecified(QStringLiteral("bean")),
                   .status = PlantingStatus::planned},
                  {QStringLiteral("bed2")});
    addPlantingIn(db(),
                  {.id = QStringLiteral("k"),
                   .varietyId = unspecified(QStringLiteral("kale")),
                   .status = PlantingStatus::archived},
                  {QStringLiteral("bed2")});
    addPlantingIn(db(),
                  {.id = QStringLiteral("o"),
                   .varietyId = unspecified(QStringLiteral("onion")),
                   .placeId = QStringLiteral("cabin")},
                  {QStringLiteral("far")});
    addPlantingIn(db(), {.id = QStringLiteral("here"), .varietyId = unspecified(QStringLiteral("onion"))},
                  {QStringLiteral("bed1")});
    EXPECT_EQ(planner().familiesActiveOrPlannedElsewhere(QStringLiteral("bed1")),
              (std::set<RotationFamily>{RotationFamily::solanaceae, RotationFamily::fabaceae}));
}

} // namespace
} // namespace vd
