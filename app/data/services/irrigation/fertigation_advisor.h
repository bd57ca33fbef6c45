#pragma once

#include "data/services/irrigation/fertigation_recommendation.h"
#include "data/services/irrigation/irrigation_config.h"
#include "data/tables/fertigation_setups_table.h"

#include <optional>
#include <set>

namespace vd {

class GardenDatabase;

// Turns a fertiliser injector's tank and its unit's watering schedule into a refill plan: water
// a week, days a tank lasts, the next refill and its urgency, and the dose for the next refill.
// Today is the property's calendar day.
class FertigationAdvisor {
public:
    // None for a disabled setup, an unconfigured unit or a zero flow, tank, ratio or weekly water.
    std::optional<FertigationRecommendation>
    compute(const IrrigationConfig& config, const FertigationSetup& setup,
            const std::optional<QDateTime>& lastRefillAt = std::nullopt) const;
    // Loads the setup's property and unit and, unless given, its newest refill. None for a missing
    // property, zone or planting, a disabled zone or a unit key of another kind.
    std::optional<FertigationRecommendation>
    computeForSetup(GardenDatabase& db, const FertigationSetup& setup,
                    const std::optional<QDateTime>& lastRefillAt = std::nullopt) const;

    static std::optional<EzfloSpeedSuggestion>
    suggestEzfloSpeedForIntensity(bool withFloDisc, int intensity, double tankGal, double weeklyGallons);
    static std::optional<EzfloSpeedSuggestion>
    suggestEzfloSpeedForCategories(const std::set<PlantUse>& categories, bool withFloDisc, double tankGal,
                                   double weeklyGallons);
    static int categoryFeedingIntensity(PlantUse use);

    // The newest refill of a setup, if any.
    static std::optional<QDateTime> lastRefillAt(GardenDatabase& db, const QString& setupId);

private:
    static std::optional<EzfloSpeedSuggestion> speedFromIntensity(std::vector<PlantUse> categories,
                                                                  bool withFloDisc, int intensity,
                                                                  double tankGal, double weeklyGallons);
};

} // namespace vd
