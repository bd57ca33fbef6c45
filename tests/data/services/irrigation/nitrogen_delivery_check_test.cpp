/*
 * Checks the comparison of a fertigation plan's projected yearly nitrogen with what the crops
 * need. The projection follows from how many whole days a tank lasts, the dose per tank and the
 * nitrogen fraction; the verdict comes from its ratio to the target. Each test changes a shared
 * valid draft and passes in its own table of rates, so the results don't depend on real crop data.
 */
#include "data/services/irrigation/public/nitrogen_delivery_check.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Ratio 200, a 1-gallon tank and 90 gallons a week (90 GPH, 10 minutes, 6 days) give 16 days a
// tank.
FertigationDraft draft() {
    // No dose is set, so the default of 1.0 lb applies. One run is 90 / 60 × 10 = 15 gallons, and
    // the tank treats 200 gallons: 200 / 90 × 7 = 15.6 days, rounded to 16.
    return FertigationDraft{.tankGal = 1,
                            .flowGph = 90,
                            .dilutionRatio = 200,
                            .minutesPerRun = 10,
                            .frequency = 6,
                            .mode = IrrigationFrequencyMode::daysPerWeek,
                            .runsPerDay = 1,
                            .nFraction = 0.2,
                            .coverageSqft = 500,
                            .form = FertilizerForm::waterSoluble};
}

// The table is captured by value, so the returned function stays valid after this call ends. A use
// that isn't listed gives no rate, which is different from a rate of 0.
NitrogenDeliveryCheck::AnnualRate rates(std::map<PlantUse, double> table) {
    return [table](PlantUse use) -> std::optional<double> {
        const auto it = table.find(use);
        return it == table.end() ? std::nullopt : std::optional(it->second);
    };
}

TEST(NitrogenDeliveryCheckTest, VerdictAgainstTheHungriestCropsYearlyRate) {
    // 210 / 16 × 1.0 lb × 20 % = 2.625 lb N / 1000 sq ft a year.
    struct Case {
        double target;
        NCheckAssessment assessment;
        const char* headline;
    };
    // The ratio of projection to target decides: 2.625 / 3.5 = 0.75 and 2.625 / 2.1 = 1.25 still
    // match, while 2.625 / 4.0 = 0.66 is under and 2.625 / 2.0 = 1.31 is over.
    const std::vector<Case> cases{
        {3.0, NCheckAssessment::matched,
         "Dose tuned for vegetables — projected 2.6 lb N / 1000 sq ft per year"},
        {3.5, NCheckAssessment::matched,
         "Dose tuned for vegetables — projected 2.6 lb N / 1000 sq ft per year"},
        {2.1, NCheckAssessment::matched,
         "Dose tuned for vegetables — projected 2.6 lb N / 1000 sq ft per year"},
        {4.0, NCheckAssessment::under, "Under-feeding — projected 2.6 vs ~4.0 lb N / 1000 sq ft target"},
        {2.0, NCheckAssessment::over, "Over-feeding — projected 2.6 vs ~2.0 lb N / 1000 sq ft target"},
    };
    for (const Case& c : cases) {
        // Herbs at 1.0 would make each case an over-feed, so the matched and under verdicts show
        // that the higher vegetable rate is the one used.
        const auto result = NitrogenDeliveryCheck::compute(
            draft(), {PlantUse::herb, PlantUse::vegetable},
            rates({{PlantUse::herb, 1.0}, {PlantUse::vegetable, c.target}}), Units::imperial);
        ASSERT_TRUE(result) << c.target;
        EXPECT_EQ(result->assessment, c.assessment) << c.target;
        EXPECT_EQ(result->headline, QString::fromUtf8(c.headline));
        EXPECT_NEAR(result->projectedLbPer1000Sqft, 2.625, 1e-9);
    }
}

TEST(NitrogenDeliveryCheckTest, TheBandsEdgesAreMatched) {
    // Days a tank 7 (ratio 90): projected 210 / 7 × 1.0 × 0.25 = 7.5 = 0.75 × 10 = 1.25 × 6.
    FertigationDraft d = draft();
    d.dilutionRatio = 90;
    d.nFraction = 0.25;
    for (const double target : {10.0, 6.0}) {
        const auto result = NitrogenDeliveryCheck::compute(
            d, {PlantUse::fruit}, rates({{PlantUse::fruit, target}}), Units::imperial);
        ASSERT_TRUE(result);
        // Exact comparison works because 30, 0.25 and 7.5 have exact binary forms; with the 0.2 of
        // the other tests a tolerance is needed.
        EXPECT_EQ(result->projectedLbPer1000Sqft, 7.5);
        EXPECT_EQ(result->assessment, NCheckAssessment::matched) << target;
    }
}

TEST(NitrogenDeliveryCheckTest, MissingInputsShowNothing) {
    // Vegetables have the only rate here, so a missing result comes from the changed draft unless
    // a call passes other crops.
    const auto check = [](FertigationDraft d, std::vector<PlantUse> uses = {PlantUse::vegetable}) {
        return NitrogenDeliveryCheck::compute(d, uses, rates({{PlantUse::vegetable, 3.0}}), Units::imperial);
    };
    struct Case {
        const char* what;
        std::function<void(FertigationDraft&)> change;
    };
    // Each change spoils one input of an otherwise complete draft. The result must be absent
    // rather than zero, and a tank of 0 days must not end up as a divisor.
    const std::vector<Case> cases{
        {"no N", [](FertigationDraft& d) { d.nFraction = 0; }},
        {"no coverage", [](FertigationDraft& d) { d.coverageSqft.reset(); }},
        {"zero coverage", [](FertigationDraft& d) { d.coverageSqft = 0; }},
        {"no tank", [](FertigationDraft& d) { d.tankGal = 0; }},
        {"no ratio", [](FertigationDraft& d) { d.dilutionRatio = 0; }},
        {"no flow", [](FertigationDraft& d) { d.flowGph = 0; }},
        {"no minutes", [](FertigationDraft& d) { d.minutesPerRun = 0; }},
        {"no days", [](FertigationDraft& d) { d.frequency = 0; }},
        {"liquid", [](FertigationDraft& d) { d.form = FertilizerForm::liquid; }},
        // A tank that lasts under half a day rounds to 0 days.
        {"tank under a day", [](FertigationDraft& d) { d.dilutionRatio = 1; }},
    };
    for (const Case& c : cases) {
        FertigationDraft d = draft();
        c.change(d);
        EXPECT_FALSE(check(d)) << c.what;
    }
    EXPECT_FALSE(check(draft(), {})) << "no crops";
    EXPECT_FALSE(check(draft(), {PlantUse::mushroom})) << "no rate for the crops";
    FertigationDraft other = draft();
    other.form = FertilizerForm::other;
    // Doubling the default dose doubles the projection: 210 / 16 × 2.0 × 0.2 = 5.25.
    other.doseLbPer1000Sqft = 2.0;
    const auto result = check(other);
    ASSERT_TRUE(result) << "the form other is checked with its lb dose";
    EXPECT_NEAR(result->projectedLbPer1000Sqft, 5.25, 1e-9);
}

TEST(NitrogenDeliveryCheckTest, EveryNDaysAndMetricTexts) {
    FertigationDraft d = draft();
    d.mode = IrrigationFrequencyMode::everyNDays;
    d.frequency = 2; // 3.5 days a week: 52.5 gallons, 27 days a tank
    const auto result =
        NitrogenDeliveryCheck::compute(d, {PlantUse::herb}, rates({{PlantUse::herb, 2.5}}), Units::metric);
    ASSERT_TRUE(result);
    // The whole 27 days are used, not the unrounded 26.7. The result, about 1.56, is 0.62 of the
    // 2.5 target and so under.
    EXPECT_NEAR(result->projectedLbPer1000Sqft, 210.0 / 27 * 0.2, 1e-9);
    EXPECT_EQ(result->assessment, NCheckAssessment::under);
    // Only the texts are converted; the projected field stays in pounds. One lb per 1000 sq ft is
    // about 4.88 g per m², so 1.56 becomes 7.6 and 2.5 becomes 12.2.
    EXPECT_EQ(result->headline, QStringLiteral("Under-feeding — projected 7.6 vs ~12.2 g N / m² target"));
    EXPECT_TRUE(result->detail.contains(QStringLiteral("than herbs & tea typically need")));
    // The unchanged draft projects 2.625 against 3.0, a ratio of 0.875, shown as 12.8 and 14.6 in
    // metric.
    const auto matched = NitrogenDeliveryCheck::compute(draft(), {PlantUse::other},
                                                        rates({{PlantUse::other, 3.0}}), Units::metric);
    ASSERT_TRUE(matched);
    EXPECT_EQ(matched->headline,
              QStringLiteral("Dose tuned for mixed plants — projected 12.8 g N / m² per year"));
    EXPECT_EQ(matched->detail,
              QStringLiteral("Target ~14.6 g N / m² for mixed plants (NC State). You're in the ±25% "
                             "sweet spot at your current refill cadence."));
}

} // namespace
} // namespace vd
