#include "data/helpers/honey_amounts.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(HoneyAmountsTest, Density) {
    const std::vector<std::pair<std::optional<double>, double>> cases{
        {std::nullopt, 1.42}, {13, 1.4457},  {18.6, 1.413724}, {10, 1.46283},
        {5, 1.46283},         {25, 1.37718}, {30, 1.37718}};
    for (const auto& [moisture, density] : cases)
        EXPECT_NEAR(honeyDensityKgPerLitre(moisture), density, 1e-9) << moisture.value_or(-1);
}

TEST(HoneyAmountsTest, Conversions) {
    struct Case {
        double amount;
        HoneyUnit from, to;
        std::optional<double> moisture;
        double expected;
    };
    const std::vector<Case> cases{
        {10, HoneyUnit::lb, HoneyUnit::kg, std::nullopt, 4.5359237},
        {10, HoneyUnit::lb, HoneyUnit::kg, 18.6, 4.5359237}, // mass to mass ignores density
        {1, HoneyUnit::gallon, HoneyUnit::lb, std::nullopt, 3.785411784 * 1.42 / 0.45359237},
        {1, HoneyUnit::gallon, HoneyUnit::lb, 18.6, 3.785411784 * 1.413724 / 0.45359237},
        {1, HoneyUnit::gallon, HoneyUnit::lb, 30, 3.785411784 * 1.37718 / 0.45359237},
        {2, HoneyUnit::gallon, HoneyUnit::liter, 25, 7.570823568}, // volume to volume ignores density
        {1.42, HoneyUnit::kg, HoneyUnit::liter, std::nullopt, 1},
        {1, HoneyUnit::liter, HoneyUnit::gallon, std::nullopt, 1 / 3.785411784},
        {3.3, HoneyUnit::kg, HoneyUnit::kg, 99, 3.3},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(convertHoneyAmount(c.amount, c.from, c.to, c.moisture), c.expected, 1e-9)
            << enumName(c.from).toStdString() << "->" << enumName(c.to).toStdString();
    EXPECT_NEAR(convertHoneyAmount(1, HoneyUnit::gallon, HoneyUnit::lb), 11.850, 5e-4);
    EXPECT_NEAR(convertHoneyAmount(1, HoneyUnit::gallon, HoneyUnit::lb, 18.6), 11.798, 5e-4);
}

TEST(HoneyAmountsTest, Summaries) {
    struct Case {
        std::vector<HoneyHarvestAmount> records;
        std::optional<Units> units;
        double total;
        const char* label;
        bool mixed;
    };
    const std::vector<Case> cases{
        {{{10, std::nullopt, HoneyUnit::lb}, {1, std::nullopt, HoneyUnit::gallon}},
         Units::imperial,
         21.850,
         "lb",
         true},
        {{{10, std::nullopt, HoneyUnit::lb}, {1, 18.6, HoneyUnit::gallon}}, std::nullopt, 21.798, "lb", true},
        {{{2, std::nullopt, HoneyUnit::gallon}, {4, std::nullopt, HoneyUnit::liter}},
         Units::metric,
         11.5708,
         "L",
         false},
        {{{2, 20, HoneyUnit::gallon}, {4, 20, HoneyUnit::liter}},
         Units::imperial,
         2 + 4 / 3.785411784,
         "gal",
         false},
        {{{1, std::nullopt, HoneyUnit::lb}, {1, 25, HoneyUnit::kg}}, Units::metric, 1.45359237, "kg", false},
        {{}, Units::metric, 0, "kg", false},
        {{}, Units::imperial, 0, "lb", false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto summary = summarizeHoneyHarvests(cases[i].records, cases[i].units);
        EXPECT_NEAR(summary.total, cases[i].total, 5e-4) << "case " << i;
        EXPECT_EQ(summary.unitLabel, QLatin1String(cases[i].label)) << "case " << i;
        EXPECT_EQ(summary.mixed, cases[i].mixed) << "case " << i;
    }
    EXPECT_EQ(canonicalHoneyUnitFor(Units::metric), HoneyUnit::kg);
    EXPECT_EQ(canonicalHoneyUnitFor(std::nullopt), HoneyUnit::lb);
}

} // namespace
} // namespace vd
