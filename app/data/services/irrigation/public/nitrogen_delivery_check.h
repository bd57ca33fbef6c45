#pragma once

#include "data/enums.h"
#include "data/services/irrigation/public/fertigation_draft.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

enum class NCheckAssessment { matched, under, over };

struct NCheckResult {
    NCheckAssessment assessment = NCheckAssessment::matched;
    QString headline;
    QString detail;
    double projectedLbPer1000Sqft = 0; // a year
    double targetLbPer1000Sqft = 0;
};

// Whether an injector set up as typed delivers about the yearly nitrogen the zone's crops need:
// a season of 210 days of refills against the fertiliser guide's rate for the hungriest crop.
class NitrogenDeliveryCheck {
public:
    static constexpr double kSeasonDays = 210;
    static constexpr double kDefaultDoseLbPer1000Sqft = 1.0;

    using AnnualRate = std::function<std::optional<double>(PlantUse)>;

    // None whenever an input is missing or not above 0, for a liquid product, for a zone without
    // crops, when the guide has no rate for any of them, or when a tank lasts under a day.
    static std::optional<NCheckResult> compute(const FertigationDraft& draft,
                                               const std::vector<PlantUse>& categories,
                                               const AnnualRate& annualRate, Units units);

    // "herbs & tea", "nut trees", "mixed plants" …
    static QString categoryName(PlantUse use);
};

} // namespace vd
