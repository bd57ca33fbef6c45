/*
 * Projects the nitrogen a fertigation draft would deliver over a season and compares it with the
 * yearly need of the hungriest crop on the zone. The inputs are checked first, then the target is
 * picked, then the days a tank lasts turn the per-refill dose into a seasonal rate. The figures
 * stay in lb N per 1000 sq ft, and the user's units matter only for the text. Liquid products,
 * unusable inputs or a missing target give no result.
 */
#include "data/services/irrigation/public/nitrogen_delivery_check.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/units.h"

#include <cmath>

namespace vd {

namespace {

constexpr double kUnderShare = 0.75;
constexpr double kOverShare = 1.25;

QString rateText(double lbPer1000Sqft, bool metric) {
    return DecimalText::fixed(metric ? lbPer1000Sqft * unit_factors::lbPer1000SqFtToGPerSqM : lbPer1000Sqft,
                              1);
}

} // namespace

QString NitrogenDeliveryCheck::categoryName(PlantUse use) {
    switch (use) {
    case PlantUse::vegetable:
        return QStringLiteral("vegetables");
    case PlantUse::fruit:
        return QStringLiteral("fruit");
    case PlantUse::nut:
        return QStringLiteral("nut trees");
    case PlantUse::herb:
        return QStringLiteral("herbs & tea");
    case PlantUse::ornamental:
        return QStringLiteral("ornamentals");
    case PlantUse::grain:
        return QStringLiteral("grains");
    case PlantUse::fiber:
        return QStringLiteral("fiber crops");
    case PlantUse::cover:
        return QStringLiteral("cover crops");
    case PlantUse::grass:
        return QStringLiteral("grasses");
    case PlantUse::mushroom:
        return QStringLiteral("mushrooms");
    case PlantUse::other:
        break;
    }
    return QStringLiteral("mixed plants");
}

std::optional<NCheckResult> NitrogenDeliveryCheck::compute(const FertigationDraft& draft,
                                                           const std::vector<PlantUse>& categories,
                                                           const AnnualRate& annualRate, Units units) {
    // Written as !(x > 0) so that NaN is turned away too, which x <= 0 would let through.
    if (!(draft.nFraction > 0) || !draft.coverageSqft || !(*draft.coverageSqft > 0))
        return std::nullopt;
    if (!(draft.tankGal > 0) || draft.dilutionRatio <= 0 || !(draft.flowGph > 0))
        return std::nullopt;
    const double weekly = draft.weeklyGallons();
    if (!(weekly > 0) || draft.minutesPerRun <= 0 || categories.empty())
        return std::nullopt;
    std::optional<double> target;
    PlantUse category = categories.front();
    for (const PlantUse use : categories) {
        const auto rate = annualRate ? annualRate(use) : std::nullopt;
        // The strict comparison keeps the first crop on a tie: rates of 3, 5 and 5 pick the
        // second. Uses without a rate are passed over, and if none has one the target stays empty.
        if (rate && (!target || *rate > *target)) {
            target = rate;
            category = use;
        }
    }
    if (!target || draft.form == FertilizerForm::liquid)
        return std::nullopt;
    const double dose = draft.doseLbPer1000Sqft.value_or(kDefaultDoseLbPer1000Sqft);
    // A tank treats its volume times the ratio: 1 gal at 100:1 serves 100 gal of irrigation water,
    // which at 350 gal a week lasts 2 days.
    const double daysPerTank = std::round(double(draft.dilutionRatio) * draft.tankGal * 7 / weekly);
    // Under half a day rounds to 0, which the projection would otherwise divide by.
    if (daysPerTank < 1)
        return std::nullopt;
    // Refills in the season, fractions included, times the nitrogen in each: 2 lb of product at
    // 0.1 N adds 0.2 lb a refill.
    const double projected = kSeasonDays / daysPerTank * dose * draft.nFraction;

    const bool metric = units == Units::metric;
    const QString p = rateText(projected, metric);
    const QString t = rateText(*target, metric);
    const QString c = categoryName(category);
    const QString perYear =
        metric ? QStringLiteral(" g N / m² per year") : QStringLiteral(" lb N / 1000 sq ft per year");
    const QString perTarget =
        metric ? QStringLiteral(" g N / m² target") : QStringLiteral(" lb N / 1000 sq ft target");
    NCheckResult result;
    result.projectedLbPer1000Sqft = projected;
    result.targetLbPer1000Sqft = *target;
    // Decided on the unrounded lb figures: with a target of 4, a projection of 2.98 prints as 3.0
    // in US units and still counts as under.
    if (projected < kUnderShare * *target) {
        result.assessment = NCheckAssessment::under;
        result.headline =
            QStringLiteral("Under-feeding — projected ") + p + QStringLiteral(" vs ~") + t + perTarget;
        result.detail =
            QStringLiteral("At your current ratio + N%, the system delivers less N over the season than ") +
            c +
            QStringLiteral(" typically need. Increase the dose-rate override, pick a higher fertilizer N%, "
                           "or set the EZ-FLO dial to a faster (higher concentration) position.");
    } else if (projected > kOverShare * *target) {
        result.assessment = NCheckAssessment::over;
        result.headline =
            QStringLiteral("Over-feeding — projected ") + p + QStringLiteral(" vs ~") + t + perTarget;
        result.detail =
            QStringLiteral("You're trending well above the ") + c +
            QStringLiteral(" target. Consider a slower setting on the EZ-FLO dial, a lower-N fertilizer, "
                           "or a smaller per-refill dose. Over-application can scorch foliage and leach "
                           "into groundwater.");
    } else {
        result.assessment = NCheckAssessment::matched;
        result.headline =
            QStringLiteral("Dose tuned for ") + c + QStringLiteral(" — projected ") + p + perYear;
        result.detail =
            QStringLiteral("Target ~") + t +
            (metric ? QStringLiteral(" g N / m² for ") : QStringLiteral(" lb N / 1000 sq ft for ")) + c +
            QStringLiteral(" (NC State). You're in the ±25% sweet spot at your current refill cadence.");
    }
    return result;
}

} // namespace vd
