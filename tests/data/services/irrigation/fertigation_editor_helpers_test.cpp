// The plain rules behind the zone editor's fertigation helpers: the dilution-ratio chips and
// suggestion words, the flow-rate estimate and the dose-rate override's texts and fields.
#include "data/helpers/units.h"
#include "data/services/irrigation/fertigation_advisor.h"
#include "data/services/irrigation/public/dilution_ratio_advice.h"
#include "data/services/irrigation/public/dose_rate_guidance.h"
#include "data/services/irrigation/public/flow_rate_estimator.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// The ratio the user reads on a chip, the ratio written into the field and the ratio the advisor
// suggests come from different places; these checks keep them in step.
TEST(DilutionRatioAdviceTest, ChipsWriteTheDialsRatios) {
    EXPECT_EQ(DilutionRatioAdvice::dialChipLabel(DilutionRatioAdvice::kDial[0]),
              QStringLiteral("Slow (1000:1)"));
    // With the disc, position #2 is 250 / 4 = 62.5, which the chip shows as a whole number, 63.
    EXPECT_EQ(DilutionRatioAdvice::dialChipLabel(DilutionRatioAdvice::kDialWithDisc[2]),
              QStringLiteral("#2 (63:1)"));
    struct Case {
        double ratio;
        const char* text;
    };
    // The field takes whole numbers: 62.5 goes up to 63 and 24.4 down to 24.
    for (const Case& c : {Case{250, "250"}, Case{62.5, "63"}, Case{1000, "1000"}, Case{24.4, "24"}})
        EXPECT_EQ(DilutionRatioAdvice::ratioFieldText(c.ratio), QString::fromLatin1(c.text)) << c.ratio;
    // The suggestion's disc position writes what its chip writes.
    const auto disc = FertigationAdvisor::suggestEzfloSpeedForIntensity(true, 2, 1, 90);
    // The suggestion carries the exact 62.5, while the chip table has to hold the rounded 63. They
    // agree only once the suggestion has passed through ratioFieldText.
    ASSERT_TRUE(disc);
    EXPECT_EQ(DilutionRatioAdvice::ratioFieldText(disc->ratio),
              QString::number(DilutionRatioAdvice::kDialWithDisc[2].ratio));
}

TEST(DilutionRatioAdviceTest, CategoryListsAndTheSuggestionMessage) {
    struct Case {
        std::vector<PlantUse> uses;
        const char* text;
    };
    // The labels come in a fixed order, not the order given: vegetables before herbs still reads
    // "herbs & tea + vegetables". Two are joined by a plus sign, three by commas and "and", and
    // none gives an empty text.
    const std::vector<Case> cases{
        {{}, ""},
        {{PlantUse::other}, "other plants"},
        {{PlantUse::vegetable, PlantUse::herb}, "herbs & tea + vegetables"},
        {{PlantUse::vegetable, PlantUse::fruit, PlantUse::nut}, "fruit, nut trees, and vegetables"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DilutionRatioAdvice::categoryLabels(c.uses), QString::fromLatin1(c.text));

    // Herbs alone pick Slow; vegetables with herbs pick #2.
    const auto herbs = FertigationAdvisor::suggestEzfloSpeedForCategories({PlantUse::herb}, false, 1, 90);
    ASSERT_TRUE(herbs);
    EXPECT_EQ(herbs->label, QStringLiteral("Slow"));
    const auto mixed = FertigationAdvisor::suggestEzfloSpeedForCategories(
        {PlantUse::herb, PlantUse::vegetable}, false, 1, 90);
    ASSERT_TRUE(mixed);
    // The message names the categories that decided the position. The days are 1 gal × 250 / 90
    // gal a week × 7 = 19.4, shown as 19.
    EXPECT_EQ(DilutionRatioAdvice::suggestionMessage(*mixed),
              QStringLiteral(
                  "Recommended: #2 (250:1) (driven by herbs & tea + vegetables on this zone). ~19 days per "
                  "refill."));
    const auto byHand = FertigationAdvisor::suggestEzfloSpeedForIntensity(true, 2, 1, 90);
    ASSERT_TRUE(byHand);
    // Chosen by intensity there are no categories to name, so that part drops out. The ratio keeps
    // its half here, unlike in the field, and 62.5 / 90 × 7 = 4.9 days shows as 5.
    EXPECT_EQ(DilutionRatioAdvice::suggestionMessage(*byHand),
              QStringLiteral("Recommended: #2 (62.5:1 with Flo-Disc). ~5 days per refill."));
}

TEST(FlowRateEstimatorTest, EstimatesFromTheHardware) {
    struct Case {
        IrrigationType type;
        const char* count;
        double emitter, head;
        std::optional<double> gph;
    };
    // Drip and micro-spray multiply the count by the emitter's gallons an hour: 24 × 0.5 = 12. A
    // soaker hose counts feet at 0.7 each: 50 × 0.7 = 35. Sprinkler heads are rated per minute,
    // hence 3 × 2 × 60 = 360. Text that is empty, not a number or not above 0 gives no estimate,
    // and neither does watering by hand, whatever the count.
    const std::vector<Case> cases{
        {IrrigationType::drip, "24", 1.0, 2.0, 24.0},
        {IrrigationType::drip, "24", 0.5, 2.0, 12.0},
        {IrrigationType::microSpray, " 10 ", 2.0, 2.0, 20.0},
        {IrrigationType::soakerHose, "50", 1.0, 2.0, 35.0},
        {IrrigationType::sprinkler, "3", 1.0, 2.0, 360.0},
        {IrrigationType::sprinkler, "1.5", 1.0, 4.0, 360.0},
        {IrrigationType::drip, "", 1.0, 2.0, std::nullopt},
        {IrrigationType::drip, "0", 1.0, 2.0, std::nullopt},
        {IrrigationType::drip, "-3", 1.0, 2.0, std::nullopt},
        {IrrigationType::drip, "many", 1.0, 2.0, std::nullopt},
        {IrrigationType::handWater, "3", 1.0, 2.0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto gph =
            FlowRateEstimator::estimateGph(c.type, QString::fromLatin1(c.count), c.emitter, c.head);
        // Stops before the values are read when only one side has one; an empty optional must not
        // be dereferenced.
        ASSERT_EQ(gph.has_value(), c.gph.has_value()) << c.count;
        if (gph) {
            EXPECT_DOUBLE_EQ(*gph, *c.gph) << c.count;
        }
    }
    // 50 feet of soaker applied by a metric user: 132.5 L/h.
    EXPECT_EQ(flowRateFieldText(Units::metric, 35.0), QStringLiteral("132.5"));
    // One decimal is kept even for a whole number.
    EXPECT_EQ(flowRateFieldText(Units::imperial, 24.0), QStringLiteral("24.0"));
    // The calculator is offered for a type that can be estimated; hand watering and a type not
    // chosen yet get none.
    EXPECT_TRUE(FlowRateEstimator::offersCalculator(IrrigationType::soakerHose));
    EXPECT_FALSE(FlowRateEstimator::offersCalculator(IrrigationType::handWater));
    EXPECT_FALSE(FlowRateEstimator::offersCalculator(std::nullopt));
    EXPECT_EQ(FlowRateEstimator::countLabel(IrrigationType::microSpray),
              QStringLiteral("Number of emitters"));
    EXPECT_EQ(FlowRateEstimator::soakerNote(Units::imperial),
              QStringLiteral("Assumes ~0.7 GPH per foot (typical for 1/4\" soaker at 10–15 psi)."));
}

TEST(DoseRateGuidanceTest, HintsLabelsAndFieldsByKindAndUnits) {
    struct Case {
        InjectorKind kind;
        Units units;
        const char* lb;
        const char* cups;
    };
    using K = InjectorKind;
    // Rates are per 1000 sq ft, which is 92.9 m². A pound there is 453.6 / 92.9 = 4.88 g/m², so
    // 0.5–1.5 lb reads ~2.4–7.3; a cup is 236.6 / 92.9 = 2.55 mL/m², so 1–3 cups read ~2.5–7.6.
    // The tilde marks the converted, rounded figures.
    const std::vector<Case> cases{
        {K::venturi, Units::imperial, "Mazzei range: 0.5–1.0", "Mazzei range: 1.0–2.0"},
        {K::venturi, Units::metric, "Mazzei range: ~2.4–4.9", "Mazzei range: ~2.5–5.1"},
        {K::proportional, Units::imperial, "Dosatron range: 0.5–1.5", "Dosatron range: 1.0–3.0"},
        {K::proportional, Units::metric, "Dosatron range: ~2.4–7.3", "Dosatron range: ~2.5–7.6"},
        {K::differentialPressure, Units::imperial, "Default: 1.0", "Default: 2.0"},
        {K::other, Units::metric, "Default: ~4.9", "Default: ~5.1"},
    };
    for (const Case& c : cases) {
        // Read as UTF-8 because the ranges hold an en dash, which fromLatin1 would split into
        // wrong characters.
        EXPECT_EQ(DoseRateGuidance::doseHintLb(c.kind, c.units), QString::fromUtf8(c.lb));
        EXPECT_EQ(DoseRateGuidance::doseHintCups(c.kind, c.units), QString::fromUtf8(c.cups));
        EXPECT_FALSE(DoseRateGuidance::calibrationGuidance(c.kind, c.units).isEmpty());
    }
    EXPECT_TRUE(
        DoseRateGuidance::calibrationGuidance(K::venturi, Units::metric).contains(QStringLiteral("g/m²")));
    EXPECT_EQ(DoseRateGuidance::doseLabel(FertilizerForm::liquid, Units::metric),
              QStringLiteral("Dose (mL per m² per refill)"));
    // The closed toggle words its offer by injector kind; once open, the text below is about
    // hiding the rate again.
    EXPECT_EQ(DoseRateGuidance::toggleText(K::differentialPressure, false),
              QStringLiteral("Customize dose rate (advanced)"));
    EXPECT_EQ(DoseRateGuidance::toggleText(K::venturi, false),
              QStringLiteral("Set dose rate from your manual"));
    EXPECT_EQ(DoseRateGuidance::toggleText(K::venturi, true), QStringLiteral("Hide custom dose rate"));

    // The fields: a saved 1.0 lb shows 1.0 (4.88 metric); typed 4.9 g/m² stores about 1.00360 lb.
    EXPECT_EQ(rateFieldText(1.0, Units::imperial), QStringLiteral("1.0"));
    // A second decimal shows only when it is needed: 0.75 keeps both, while 1.0 above stays short.
    EXPECT_EQ(rateFieldText(0.75, Units::imperial), QStringLiteral("0.75"));
    EXPECT_EQ(rateFieldText(1.0, Units::metric), QStringLiteral("4.88"));
    EXPECT_NEAR(*parseRateField(QStringLiteral("4.9"), Units::metric), 1.00360, 1e-5);
    // Cups have their own formats: two decimals for cups, one for millilitres, where 2.0 × 2.55
    // shows as 5.1.
    EXPECT_EQ(cupsRateFieldText(2.0, Units::imperial), QStringLiteral("2.00"));
    EXPECT_EQ(cupsRateFieldText(2.0, Units::metric), QStringLiteral("5.1"));
    // An empty field means no override and must not parse as a rate of 0; words are refused the
    // same way.
    EXPECT_FALSE(parseRateField(QStringLiteral(""), Units::imperial));
    EXPECT_FALSE(parseCupsRateField(QStringLiteral("lots"), Units::imperial));
}

} // namespace
} // namespace vd
