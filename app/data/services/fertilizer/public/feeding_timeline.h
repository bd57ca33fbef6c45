#pragma once

#include "data/services/fertilizer/public/custom_feeding_programs_row.h"
#include "data/services/fertilizer/public/custom_feeding_stage.h"
#include "data/services/fertilizer/public/feeding_archetype.h"
#include "data/services/soil/public/soil_tests_row.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// What the feeding timeline of one planting shows: its crop's own schedule, or the built-in
// seasonal calendar of a perennial, or the built-in stages of an annual.
struct FeedingTimelineData {
    FeedingArchetype archetype = FeedingArchetype::fruitingSolanaceous;
    QString cropId;
    std::optional<ResolvedFeedingStage> stage;
    bool inUsRegion = false;
    bool organic = false;
    std::optional<std::vector<CustomFeedingStage>> customStages;
    std::optional<int> customIndex;
    bool customIsPerennial = false;
    std::optional<QString> mismatchWarning;
    std::optional<QString> soilTestPkNote;
    std::optional<SeasonalFeedingStage> seasonalStage;
    bool anchoredToLocation = false;
};

// The opening of this year's season for perennial feeding; 1 April with `isFallback` when the
// place has no season window.
struct SeasonAnchor {
    QDate date;
    bool isFallback = true;
};

// What the timeline's chips and lines decide without the file.
struct FeedingTimelineRules {
    // Inside the three boxes of the United States (mainland, Alaska, Hawaii), bounds included.
    static bool inUsRegion(std::optional<double> latitude, std::optional<double> longitude);
    // How a product of these percentages suits a stage leaning on `emphasis`.
    static ProductStageFit productFit(FeedingEmphasis emphasis, double n, double p, double k);
};

} // namespace vd
