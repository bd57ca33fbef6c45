#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// Where a suggestion for a plot came from.
enum class PlotPlanTier { seedCatalog, catalogFit, coverCrop };

struct PlotPlanSuggestion {
    QString cropId{};
    QString cropName{};
    std::optional<RotationFamily> family{};
    PlotPlanTier tier = PlotPlanTier::catalogFit;
    // Why a compromise is suggested anyway; none for a clean fit and for cover crops.
    std::optional<QString> reason{};
    // The indoor lead time had to be assumed from the family.
    bool timingEstimated = false;
    bool operator==(const PlotPlanSuggestion&) const = default;
};

// What to put into one plot next: at most four suggestions, best first.
struct PlotPlan {
    std::vector<PlotPlanSuggestion> suggestions{};
    bool operator==(const PlotPlan&) const = default;
};

} // namespace vd
