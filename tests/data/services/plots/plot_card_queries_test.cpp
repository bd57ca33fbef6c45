/*
 * Checks the figures and texts a plot card shows: its area, the parsing of typed sizes, the short
 * preview line and the plantings behind it. The area comes from the plot's own fields, and the
 * query gathers plantings per plot through their links. previewText then works on such a list
 * without a database, so its tests build the entries by hand.
 */
#include "data/services/plots/plot_card_queries.h"

#include "data/services/plots/public/plot_area.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// An override counts when it is above zero; 0 falls back to the sides, so 4 x 8 with override 0
// still shows 32. A missing or zero side without an override gives no area at all. Whole results
// print without decimals, as 3.5 x 4 = 14 shows.
TEST(PlotArea, OverrideAboveZeroElseWidthTimesLength) {
    struct Case {
        std::optional<double> width, length, override_;
        QString shown;
    };
    const std::vector<Case> cases{
        {4, 8, std::nullopt, QStringLiteral("32 sqft")},
        {4, 8, 12.5, QStringLiteral("12.5 sqft")},
        {4, 8, 0, QStringLiteral("32 sqft")},
        {3.5, 4, std::nullopt, QStringLiteral("14 sqft")},
        {2.5, 5, std::nullopt, QStringLiteral("12.5 sqft")},
        {0, 8, std::nullopt, QString()},
        {4, std::nullopt, std::nullopt, QString()},
        {4, 8, 20, QStringLiteral("20 sqft")},
    };
    for (const auto& c : cases) {
        Zone plot;
        plot.widthFt = c.width;
        plot.lengthFt = c.length;
        plot.areaSqftOverride = c.override_;
        const auto area = plotAreaSqft(plot);
        // No area is mapped to an empty string, so one column of the table covers both outcomes.
        EXPECT_EQ(area ? sqftText(*area) : QString(), c.shown) << c.shown.toStdString();
    }
}

TEST(PlotArea, SizesParseInEitherNotationAndNonsenseIsNone) {
    // Surrounding blanks are ignored. A negative number parses as it stands, so a caller that
    // needs a positive size has to check the range itself.
    EXPECT_EQ(parseSizeText(QStringLiteral(" 3.5 ")), 3.5);
    EXPECT_EQ(parseSizeText(QStringLiteral("-2")), -2);
    EXPECT_FALSE(parseSizeText(QStringLiteral("")));
    EXPECT_FALSE(parseSizeText(QStringLiteral("wide")));
}

TEST(PlotCardPreviewText, FirstThreeThenTheOverflow) {
    // The entry without a quantity is printed as 1 in the preview.
    const std::vector<PlotCardPlanting> five{{3, QStringLiteral("Tomato")},
                                             {std::nullopt, QStringLiteral("Basil")},
                                             {1, QStringLiteral("Kale")},
                                             {2, QStringLiteral("Leek")},
                                             {4, QStringLiteral("Bean")}};
    // The overflow counts entries, not plants: 5 - 3 = 2, although the two left out hold 2 + 4 = 6
    // plants.
    EXPECT_EQ(PlotCardQueries::previewText(five), QStringLiteral("3 Tomato · 1 Basil · 1 Kale · +2 more"));
    // Exactly three entries is the boundary at which no overflow part is added.
    EXPECT_EQ(PlotCardQueries::previewText({five.begin(), five.begin() + 3}),
              QStringLiteral("3 Tomato · 1 Basil · 1 Kale"));
    EXPECT_EQ(PlotCardQueries::previewText({}), QStringLiteral("No plants yet"));
    // Planned and growing are not one count.
    EXPECT_EQ(
        PlotCardQueries::previewText({{3, QStringLiteral("Tomato")}, {2, QStringLiteral("Tomato"), true}}),
        QStringLiteral("3 Tomato · 2 Tomato (planned)"));
}

TEST(PlotCardQueriesTest, EachPlotGetsItsLivePlantingsNewestFirst) {
    TempDatabase temp;
    auto& db = temp.db();
    addPlace(db, QStringLiteral("home"));
    addPlot(db, QStringLiteral("a"), QStringLiteral("home"), QStringLiteral("A"));
    addPlot(db, QStringLiteral("b"), QStringLiteral("home"), QStringLiteral("B"));
    addPlantCrop(db, {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
    addPlantVariety(db, QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
    // Plantings are entered out of date order so that the order expected below cannot come from
    // insertion. This one has no quantity, and the preview entry keeps it empty instead of filling
    // in 1.
    addPlantRow(
        db,
        {.id = QStringLiteral("old"), .varietyId = QStringLiteral("tom-unspec"), .started = day(2024, 3, 1)});
    addPlantRow(db, {.id = QStringLiteral("new"),
                     .varietyId = QStringLiteral("roma"),
                     .started = day(2024, 5, 1),
                     .quantity = 4});
    addPlantRow(db, {.id = QStringLiteral("gone"),
                     .varietyId = QStringLiteral("tom-unspec"),
                     .status = PlantingStatus::archived});
    addPlantRow(db, {.id = QStringLiteral("next"),
                     .varietyId = QStringLiteral("tom-unspec"),
                     .status = PlantingStatus::planned,
                     .started = day(2024, 6, 1),
                     .quantity = 2});
    // The plantings are given no plot when added; these links are what place them on the card.
    for (const char* id : {"old", "new", "gone", "next"})
        linkPlot(db, QString::fromLatin1(id), QStringLiteral("a"));
    linkPlot(db, QStringLiteral("new"), QStringLiteral("b"));
    const auto previews = PlotCardQueries(db).previews();
    ASSERT_EQ(previews.size(), 2u);
    // Sorted by start date, June, May, March. The planned planting is included and flagged, the
    // archived one is left out. A named variety is shown with its crop, an unspecified one by the
    // crop name alone.
    EXPECT_EQ(previews.at(QStringLiteral("a")),
              (std::vector<PlotCardPlanting>{{2, QStringLiteral("Tomato"), true},
                                             {4, QStringLiteral("Roma  ·  Tomato")},
                                             {std::nullopt, QStringLiteral("Tomato")}}));
    // "new" is linked to both plots and appears on both cards.
    EXPECT_EQ(previews.at(QStringLiteral("b")).size(), 1u);
}

} // namespace
} // namespace vd
