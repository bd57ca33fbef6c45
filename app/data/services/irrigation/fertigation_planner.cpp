/*
 * Works out how long a tank of fertilizer lasts, when it is due for a refill and how much to put
 * in, and suggests a dial speed from how heavily the plants feed. compute handles a stored setup,
 * while the two suggest methods both end in speedFromIntensity. Both paths rest on the same
 * balance: tank size times ratio is the water one tank can treat, and the weekly flow tells how
 * fast that is used up.
 */
#include "data/services/irrigation/public/fertigation_planner.h"

#include "data/helpers/property_time_zone.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vd {

namespace {

struct DialPosition {
    const char* label;
    double ratio;
};

// EZ-FLO's published feed rates (N:1) by dial position, without and with a colour Flo-Disc.
constexpr std::array<DialPosition, 4> kDial{{{"Slow", 1000}, {"#1", 500}, {"#2", 250}, {"Fast", 100}}};
// Has the same order as kDial, since one index picks from either table. Each ratio is a quarter of
// the one without the disc, such as 125 against 500.
constexpr std::array<DialPosition, 4> kDialWithDisc{
    {{"Slow", 250.0}, {"#1", 125.0}, {"#2", 62.5}, {"Fast", 25.0}}};

// Turns pounds of dry fertilizer into cups, so 2 lb is shown as 5 cups.
constexpr double kCupsPerLbCrystals = 2.5;
constexpr double kDefaultDoseLbPer1000Sqft = 1.0;
constexpr double kDefaultDoseCupsPer1000Sqft = 2.0;

} // namespace

std::optional<FertigationRecommendation>
FertigationPlanner::compute(const IrrigationConfig& config, const FertigationSetup& setup,
                            const std::optional<QDateTime>& lastRefillAt) const {
    if (!setup.isEnabled || !config.isConfigured())
        return std::nullopt;
    // These values are factors in the tank balance below, so a zero or negative one gives no
    // usable plan.
    if (setup.systemFlowGph <= 0 || setup.tankGal <= 0 || setup.dilutionRatio <= 0)
        return std::nullopt;
    const double daysPerWeek = config.effectiveRunsPerWeek();
    const double weeklyGallons =
        setup.systemFlowGph * (config.minutesPerRun / 60.0) * config.runsPerDay * daysPerWeek;
    // Guards the division that follows, for example when the schedule has no minutes or no runs.
    if (weeklyGallons <= 0)
        return std::nullopt;
    FertigationRecommendation rec;
    rec.weeklyGallons = weeklyGallons;
    // At 250:1 a 2.5 gal tank treats 625 gal; with 700 gal a week that is 6.25 days, rounded to 6.
    // A very high flow can round to 0, which puts the next refill at the last one.
    rec.daysPerTank = int(std::round(double(setup.dilutionRatio) * setup.tankGal / weeklyGallons * 7));
    const QDateTime last = lastRefillAt ? *lastRefillAt : setup.createdAt;
    rec.nextRefillAt = last.addSecs(qint64(rec.daysPerTank) * 24 * 3600);
    // Compares calendar dates on the property's clock, not hours, so a refill due later today
    // counts as 0 days away.
    const qint64 days = propertyNow().date().daysTo(asPropertyTime(rec.nextRefillAt).date());
    // A date in the past is overdue, 0 to 3 days ahead is soon, and 4 or more is ok.
    rec.urgency = days < 0   ? FertigationUrgency::overdue
                  : days > 3 ? FertigationUrgency::ok
                             : FertigationUrgency::soon;
    // Without a positive coverage the doses stay unset, but the refill timing is still returned.
    if (setup.coverageSqft && *setup.coverageSqft > 0) {
        const double thousands = *setup.coverageSqft / 1000;
        if (setup.fertilizerForm == FertilizerForm::waterSoluble) {
            rec.doseLb = thousands * setup.doseLbPer1000Sqft.value_or(kDefaultDoseLbPer1000Sqft);
            // Dry fertilizer gets both measures: 2500 sq ft at 1.0 lb gives 2.5 lb and 6.25 cups.
            // Liquid fills in cups only.
            rec.doseCups = *rec.doseLb * kCupsPerLbCrystals;
        } else if (setup.fertilizerForm == FertilizerForm::liquid) {
            rec.doseCups = thousands * setup.doseCupsPer1000Sqft.value_or(kDefaultDoseCupsPer1000Sqft);
        }
    }
    return rec;
}

// The result is an index into the dial tables, so a higher number means a stronger feed. It
// reaches at most 2, hence the last dial position is not suggested from categories.
int FertigationPlanner::categoryFeedingIntensity(PlantUse use) {
    switch (use) {
    case PlantUse::vegetable:
    case PlantUse::fruit:
        return 2;
    case PlantUse::nut:
    case PlantUse::ornamental:
    case PlantUse::grain:
    case PlantUse::fiber:
    case PlantUse::other:
        return 1;
    case PlantUse::herb:
    case PlantUse::cover:
    case PlantUse::grass:
    case PlantUse::mushroom:
        return 0;
    }
    return 1;
}

std::optional<EzfloSpeedSuggestion> FertigationPlanner::suggestEzfloSpeedForIntensity(bool withFloDisc,
                                                                                      int intensity,
                                                                                      double tankGal,
                                                                                      double weeklyGallons) {
    // Passes no categories, so the message built from this suggestion has no "driven by" part.
    return speedFromIntensity({}, withFloDisc, intensity, tankGal, weeklyGallons);
}

std::optional<EzfloSpeedSuggestion>
FertigationPlanner::suggestEzfloSpeedForCategories(const std::set<PlantUse>& categories, bool withFloDisc,
                                                   double tankGal, double weeklyGallons) {
    if (categories.empty())
        return std::nullopt;
    // The hungriest category decides for the whole zone: herbs at 0 with vegetables at 2 give 2.
    int intensity = 0;
    for (const PlantUse use : categories)
        intensity = std::max(intensity, categoryFeedingIntensity(use));
    return speedFromIntensity({categories.begin(), categories.end()}, withFloDisc, intensity, tankGal,
                              weeklyGallons);
}

std::optional<EzfloSpeedSuggestion> FertigationPlanner::speedFromIntensity(std::vector<PlantUse> categories,
                                                                           bool withFloDisc, int intensity,
                                                                           double tankGal,
                                                                           double weeklyGallons) {
    if (tankGal <= 0 || weeklyGallons <= 0)
        return std::nullopt;
    // The clamp keeps the index within the four positions; an intensity of 5 picks the last one,
    // and a negative one the first.
    const auto& row = (withFloDisc ? kDialWithDisc : kDial)[std::size_t(std::clamp(intensity, 0, 3))];
    EzfloSpeedSuggestion suggestion;
    suggestion.label = QString::fromLatin1(row.label);
    suggestion.ratio = row.ratio;
    // The same balance as in compute, with the dial's ratio in place of the setup's.
    suggestion.daysPerRefill = int(std::round(tankGal * row.ratio * 7 / weeklyGallons));
    suggestion.withFloDisc = withFloDisc;
    suggestion.categories = std::move(categories);
    return suggestion;
}

} // namespace vd
