#pragma once

#include "data/services/irrigation/public/fertigation_recommendation.h"
#include "data/services/irrigation/public/fertigation_setups_row.h"
#include "data/services/irrigation/public/irrigation_config.h"

#include <QDateTime>
#include <optional>
#include <set>
#include <vector>

namespace vd {

// Turns a fertiliser injector's tank and its unit's watering schedule into a refill plan: water
// a week, days a tank lasts, the next refill and its urgency, and the dose for the next refill.
// Today is the property's calendar day.
class FertigationPlanner {
public:
    // None for a disabled setup, an unconfigured unit or a zero flow, tank, ratio or weekly water.
    std::optional<FertigationRecommendation>
    compute(const IrrigationConfig& config, const FertigationSetup& setup,
            const std::optional<QDateTime>& lastRefillAt = std::nullopt) const;

    static std::optional<EzfloSpeedSuggestion>
    suggestEzfloSpeedForIntensity(bool withFloDisc, int intensity, double tankGal, double weeklyGallons);
    static std::optional<EzfloSpeedSuggestion>
    suggestEzfloSpeedForCategories(const std::set<PlantUse>& categories, bool withFloDisc, double tankGal,
                                   double weeklyGallons);
    static int categoryFeedingIntensity(PlantUse use);

private:
    static std::optional<EzfloSpeedSuggestion> speedFromIntensity(std::vector<PlantUse> categories,
                                                                  bool withFloDisc, int intensity,
                                                                  double tankGal, double weeklyGallons);
};

} // namespace vd
