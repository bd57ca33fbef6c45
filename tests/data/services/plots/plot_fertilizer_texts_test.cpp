/*
 * Pins the fertilizer texts of a plot, which are built from an area, a unit system, a style and a
 * season's summary. Most of them change shape when a value is missing: without an area the
 * baseline states a rate, and without a known nitrogen amount the season line falls back to a
 * count. The expected strings therefore fix both the arithmetic with its rounding and the choice
 * of wording.
 */
#include "data/services/plots/public/plot_fertilizer_texts.h"

#include "data/tables/zones_table.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(PlotFertilizerTextsTest, TheBaselineIsSizedToThePlotInEitherUnitSystem) {
    struct Case {
        std::optional<double> area;
        UnitSystem units;
        const char* contains;
    };
    // The rate is 1 lb per 100 sqft at 1.5 cups per lb, so 32 sqft gives 0.32 lb and 0.48 cups. In
    // metric that is about 0.145 kg, shown as 0.1. Without an area the text gives the rate instead
    // of an amount.
    for (const Case& c : {Case{100, Units::imperial, "~1.5 cups (1.0 lb) of 10-10-10"},
                          Case{32, Units::imperial, "~0.48 cups (0.32 lb) of 10-10-10"},
                          Case{32, Units::metric, "~0.1 kg of 10-10-10 worked into the top 10\u201315 cm"},
                          Case{std::nullopt, Units::imperial, "per 100 sqft"},
                          Case{std::nullopt, Units::metric, "~0.5 kg of 10-10-10 per 10 m\u00b2"}}) {
        const QString text = PlotFertilizerTexts::baseline(c.area, c.units);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.contains))) << text.toStdString();
    }
}

// The organic style names an organic product at the same nitrogen (0.1 lb N per 100 sq ft).
TEST(PlotFertilizerTextsTest, TheOrganicStyleNamesOrganicProducts) {
    struct Case {
        std::optional<double> area;
        UnitSystem units;
        const char* contains;
    };
    // 2.5 lb at 4 % nitrogen holds the same 0.1 lb as 1 lb at 10 %. The cups do not follow the
    // synthetic ratio: 5.0 cups for 2.5 lb is 2 cups per lb against 1.5, so each product needs its
    // own density.
    for (const Case& c :
         {Case{100, Units::imperial, "~5.0 cups (2.5 lb) of 4-4-4 (all-purpose organic)"},
          Case{std::nullopt, Units::imperial, "~2.5 lb of 4-4-4 (all-purpose organic) per 100 sqft"},
          Case{std::nullopt, Units::metric, "~1.2 kg of 4-4-4 (all-purpose organic) per 10 m\u00b2"}}) {
        const QString text = PlotFertilizerTexts::baseline(c.area, c.units, FertilizerStyle::organic);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.contains))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("10-10-10"))) << text.toStdString();
    }
    // Called without a style, which must keep giving the synthetic wording; 46 is the length of
    // the expected prefix.
    EXPECT_EQ(PlotFertilizerTexts::baseline(std::nullopt, Units::imperial).left(46),
              QStringLiteral("Pre-plant baseline: ~1 lb of 10-10-10 per 100 "))
        << "the synthetic text stays";
    const QString organicNote =
        PlotFertilizerTexts::feedingNote(PlantUse::vegetable, FertilizerStyle::organic);
    EXPECT_TRUE(organicNote.contains(QLatin1String("blood meal 12-0-0"))) << organicNote.toStdString();
    EXPECT_FALSE(organicNote.contains(QLatin1String("21-0-0")));
    EXPECT_TRUE(PlotFertilizerTexts::feedingNote(PlantUse::vegetable).contains(QLatin1String("21-0-0")));
}

TEST(PlotFertilizerTextsTest, AppliedNitrogenWithRateSignAndCounts) {
    const int year = 2026;
    // 2.5 lb over 200 sqft is 12.5 lb per 1,000 sqft. In metric, 2.5 lb is 1134 g and 200 sqft is
    // about 18.58 m², which gives 61.0 g per m².
    FertSeasonSummary two{.totalLbN = 2.5, .applicationCount = 2, .areaSqft = 200};
    EXPECT_EQ(PlotFertilizerTexts::applied(two, year, Units::imperial),
              QStringLiteral("2.50 lb N applied \u00b7 12.5 lb N/1,000 sq ft"));
    EXPECT_EQ(PlotFertilizerTexts::applied(two, year, Units::metric),
              QStringLiteral("1134 g N applied \u00b7 61.0 g N/m\u00b2"));
    // Two changes at once: an application of unknown nitrogen turns the total into an approximate
    // one, and an area of 0 drops the rate, which would otherwise divide by zero.
    FertSeasonSummary unknown = two;
    unknown.hasUnknownN = true;
    unknown.areaSqft = 0;
    EXPECT_EQ(PlotFertilizerTexts::applied(unknown, year, Units::imperial),
              QStringLiteral("\u22482.50 lb N applied"));
    // No nitrogen total is set, so the line reports how often the plot was fed instead of an
    // amount.
    FertSeasonSummary three{.applicationCount = 3, .hasUnknownN = true, .areaSqft = std::nullopt};
    EXPECT_EQ(PlotFertilizerTexts::applied(three, year, Units::imperial),
              QStringLiteral("Fed 3 times in 2026"));
    FertSeasonSummary one{.applicationCount = 1, .areaSqft = std::nullopt};
    EXPECT_EQ(PlotFertilizerTexts::applied(one, year, Units::imperial), QStringLiteral("Fed 1 time in 2026"));
    // The whole total, 0.3 of 0.3, came through fertigation, which selects its own wording with
    // the approximate sign even though hasUnknownN is not set.
    FertSeasonSummary fertigation{.totalLbN = 0.3, .fertigationLbN = 0.3, .areaSqft = std::nullopt};
    EXPECT_EQ(PlotFertilizerTexts::applied(fertigation, year, Units::imperial),
              QStringLiteral("\u22480.30 lb N via fertigation in 2026"));
    EXPECT_EQ(PlotFertilizerTexts::applied(std::nullopt, year, Units::metric),
              QStringLiteral("No fertilizer logged yet in 2026."));
}

TEST(PlotFertilizerTextsTest, AreasPointerAndAmountLines) {
    Zone plot;
    plot.widthFt = 4;
    plot.lengthFt = 8;
    plot.areaSqftOverride = 0.0;
    // Differs from plotAreaSqft, which skips an override of 0 and uses the sides. Here the sides,
    // 4 x 8 = 32, count just when the override is absent.
    EXPECT_EQ(PlotFertilizerTexts::appliedArea(plot), 0.0) << "the log keeps an override of 0";
    plot.areaSqftOverride.reset();
    EXPECT_EQ(PlotFertilizerTexts::appliedArea(plot), 32.0);
    // The state code is matched without regard to case. With the flag false the code makes no
    // difference: even NC gets the general laboratory text.
    EXPECT_TRUE(PlotFertilizerTexts::soilTestPointer(true, QStringLiteral("nc"))
                    .endsWith(QStringLiteral("free in the off-season.")));
    EXPECT_TRUE(PlotFertilizerTexts::soilTestPointer(true, QStringLiteral("VA"))
                    .endsWith(QStringLiteral("local Cooperative Extension office.")));
    EXPECT_TRUE(PlotFertilizerTexts::soilTestPointer(false, QStringLiteral("NC"))
                    .endsWith(QStringLiteral("independent soil-testing lab.")));
    // The 2.0 is pounds and the 3.0 cups. The metric line uses the weight alone: 2 lb is about
    // 0.907 kg, shown as 0.9.
    const BedConversion bed{QStringLiteral("4x8 bed"), 2.0, 3.0};
    EXPECT_EQ(PlotFertilizerTexts::limeLine(bed, Units::imperial),
              QStringLiteral("Lime: ~3.0 cups (2.0 lb)"));
    EXPECT_EQ(PlotFertilizerTexts::limeLine(bed, Units::metric), QStringLiteral("Lime: ~0.9 kg"));
    EXPECT_EQ(PlotFertilizerTexts::fertilizerLine(QStringLiteral("10-10-10"), bed, Units::imperial),
              QStringLiteral("Fertilizer (10-10-10): ~3.0 cups (2.0 lb)"));
    EXPECT_TRUE(PlotFertilizerTexts::feedingNote(PlantUse::herb).startsWith(QStringLiteral("Light feeder")));
}

} // namespace
} // namespace vd
