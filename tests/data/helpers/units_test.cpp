#include "data/helpers/decimal_text.h"
#include "data/helpers/units.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

constexpr auto imp = Units::imperial;
constexpr auto met = Units::metric;

TEST(DecimalTextTest, FixedPlacesRoundHalvesAwayFromZero) {
    const std::vector<std::tuple<double, int, const char*>> cases{
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {1.005, 2, "1.00"}, // the double lies just below the half
        {-0.4, 0, "-0"},
        {-0.04, 1, "-0.0"},
        {0.0, 2, "0.00"},
        {999.96, 1, "1000.0"},
        {123456789.0, 0, "123456789"}, // no grouping
        {9.96, 1, "10.0"},
        {0.0001, 3, "0.000"},
        {7.0, 3, "7.000"},
        // Halves and near-halves far down the binary value's expansion, and the extremes.
        {2.675, 2, "2.67"},
        {0.1, 20, "0.10000000000000000555"},
        {1.0000000000000002, 20, "1.00000000000000022204"},
        {0x1p-30, 20, "0.00000000093132257462"},
        {0x1p-20, 19, "0.0000009536743164063"}, // exactly half way
        {5e-324, 20, "0.00000000000000000000"},
        {1e22, 2, "10000000000000000000000.00"},
        {1.7976931348623157e308, 0,
         "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878"
         "1"
         "715404589535143824642343213268894641827684675467035375169860499105765512820762454900903893289440758"
         "6"
         "850845513394230458323690322294816580855933212334827479782620414472316873817718091929988125040402618"
         "4"
         "124858368"},
    };
    for (const auto& [value, places, expected] : cases)
        EXPECT_EQ(DecimalText::fixed(value, places), QLatin1String(expected)) << value << " / " << places;
}

TEST(DecimalTextTest, ShortestAlwaysHasADecimalPart) {
    const std::vector<std::pair<double, const char*>> cases{
        {2, "2.0"}, {0.1, "0.1"}, {1.0 / 3, "0.3333333333333333"}, {-3, "-3.0"}, {1e-7, "1e-07"}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(DecimalText::shortest(value), QLatin1String(expected));
        EXPECT_EQ(DecimalText::parse(DecimalText::shortest(value)), value);
    }
}

TEST(DecimalTextTest, ParsesOnlyPlainDecimalNumbers) {
    const std::vector<std::pair<const char*, std::optional<double>>> cases{
        {"20", 20},   {" 20 ", 20},  {"-4.5", -4.5},   {"+5", 5},   {".5", 0.5},
        {"5.", 5},    {"1e3", 1000}, {"2.5E-1", 0.25}, {"", {}},    {"   ", {}},
        {"20,5", {}}, {"20 mm", {}}, {"1e999", {}},    {"nan", {}}, {"Infinity", {}},
        {"0x10", {}}, {"--1", {}},   {"1.2.3", {}},    {"٣", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DecimalText::parse(QString::fromUtf8(text)), expected) << text;
}

TEST(UnitsTest, Formatters) {
    const std::vector<std::pair<QString, const char*>> cases{
        {formatTempF(32, met), "0°C"},
        {formatTempF(31.5, met), "-0°C"},
        {formatTempF(72.4, imp), "72°F"},
        {formatTempF(72.5, std::nullopt), "73°F"}, // no profile reads as imperial
        {formatTempF(std::nullopt, met), "—"},
        {tempValueF(met, 212), "100"},
        {tempValueF(imp, 71.5), "72"},
        {formatPrecipIn(0.5, imp), "0.50\""},
        {formatPrecipIn(0.5, met), "12.7 mm"},
        {formatPrecipIn(0.25, imp, 1), "0.3\""},
        {formatPrecipIn(std::nullopt, imp), "—"},
        {formatWindMph(imp, 10), "10 mph"},
        {formatWindMph(met, 10), "16 km/h"},
        {formatWeightLb(22, met), "10.0 kg"}, // 9.98 kg: one place below 10
        {formatWeightLb(23, met), "10 kg"},   // 10.43 kg
        {formatWeightLb(2.5, imp), "3 lb"},
        {formatWeightLb(1.125, imp, 2), "1.13 lb"},
        {formatWeightLb(std::nullopt, met), "—"},
        {formatAreaSqFt(100, met), "9.3 m²"},
        {formatAreaSqFt(200, met), "19 m²"},
        {formatAreaSqFt(150.5, imp), "151 sq ft"},
        {formatAreaSqFt(std::nullopt, imp), "—"},
        {formatVolumeCups(imp, 1), "1 cups"},
        {formatVolumeCups(imp, 1.25, 1), "1.3 cups"},
        {formatVolumeCups(met, 1), "237 mL"},
        {formatAppliedNutrientLb(imp, 0.125), "0.13 lb N"},
        {formatAppliedNutrientLb(met, 0.5), "227 g N"},
        {nRateValuePer1000SqFt(imp, 2), "2.00"},
        {nRateValuePer1000SqFt(imp, 2, 1), "2.0"},
        {nRateValuePer1000SqFt(met, 2), "9.8"},
        {formatRatePer1000SqFt(imp, 2), "2.0 lb / 1000 sq ft"},
        {formatRatePer1000SqFt(imp, 2, 0), "2 lb / 1000 sq ft"},
        {formatRatePer1000SqFt(met, 1), "4.9 g / m²"},
        {formatNutrientRatePer1000SqFt("P₂O₅", imp, 0.5), "0.50 lb P₂O₅ / 1000 sq ft"},
        {formatBedAmountLb(imp, 0.032, QStringLiteral("N")), "0.5 oz N"},
        {formatBedAmountLb(imp, 1.6), "1.60 lb"},
        {formatBedAmountLb(met, 0.032, QStringLiteral("N")), "15 g N"},
        {formatBedAmountLb(met, 3.3), "1.5 kg"},
        {formatNutrientRatePer1000SqFt("K₂O", met, 0.5), "2.4 g K₂O / m²"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first, QString::fromUtf8(cases[i].second)) << "case " << i;
}

TEST(UnitsTest, FieldTexts) {
    const std::vector<std::pair<QString, const char*>> cases{
        {pouredWeightLbFieldText(1.5, imp), "1.50"},
        {pouredWeightLbFieldText(1, met), "454"},
        {pouredWeightLbFieldText(std::nullopt, met), ""},
        {pouredVolumeCupsFieldText(2, imp), "2.0"},
        {pouredVolumeCupsFieldText(2, met), "473"},
        {pouredVolumeCupsFieldText(std::nullopt, imp), ""},
        {coverageAreaFieldText(100, imp), "100"},
        {coverageAreaFieldText(100, met), "9"},
        {rateFieldText(2, imp), "2.0"},
        {rateFieldText(0.1, imp), "0.1"},
        {rateFieldText(2, met), "9.76"},
        {rateFieldText(std::nullopt, imp), ""},
        {cupsRateFieldText(1, imp), "1.00"},
        {cupsRateFieldText(1, met), "2.5"},
        {tankVolumeFieldText(imp, 5), "5.00"},
        {tankVolumeFieldText(met, 5), "18.9"},
        {flowRateFieldText(imp, 0.5), "0.5"},
        {flowRateFieldText(met, 1), "3.8"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first, QString::fromUtf8(cases[i].second)) << "case " << i;
}

TEST(UnitsTest, Parsers) {
    struct Case {
        std::optional<double> parsed;
        std::optional<double> expected;
    };
    const std::vector<Case> cases{
        {parseTempToF(" 20 ", met), 68},
        {parseTempToF("-40", met), -40},
        {parseTempToF("20,5", met), std::nullopt},
        {parseTempToF("72", imp), 72},
        {parseTempToF("", imp), std::nullopt},
        {parsePouredWeightLbField("2", imp), 2},
        {parsePouredWeightLbField("453.59237", met), 1},
        {parsePouredVolumeCupsField("236.5882365", met), 1},
        {parseCoverageAreaField("9.290304", met), 100},
        {parseCoverageAreaField("12 sq ft", imp), std::nullopt},
        {parseRateField("4.882427636", met), 1},
        {parseCupsRateField("2.546598", met), 1},
        {parseTankVolumeField("3.785411784", met), 1},
        {parseTankVolumeField("1e1", imp), 10},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_EQ(cases[i].parsed.has_value(), cases[i].expected.has_value()) << "case " << i;
        if (cases[i].expected) {
            EXPECT_NEAR(*cases[i].parsed, *cases[i].expected, 1e-9) << "case " << i;
        }
    }
}

TEST(UnitsTest, MetricRatesReadBackToTheTypedText) {
    for (const char* typed : {"9.76", "0.05", "12.34"})
        EXPECT_EQ(rateFieldText(parseRateField(typed, met), met), QLatin1String(typed));
    for (const char* typed : {"2.5", "0.1", "10.0"})
        EXPECT_EQ(cupsRateFieldText(parseCupsRateField(typed, met), met), QLatin1String(typed));
}

} // namespace
} // namespace vd
