#pragma once

#include "data/services/fertilizer/custom_feeding_stage.h"
#include "data/services/fertilizer/feeding_archetype.h"
#include "data/tables/custom_feeding_programs_table.h"
#include "data/tables/soil_tests_table.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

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

// The reads and the one write behind the feeding timeline of the fertiliser card.
class FeedingTimelineQueries {
public:
    explicit FeedingTimelineQueries(GardenDatabase& db)
        : m_db(db) {}

    // None for a missing planting, variety or crop, or a crop without a feeding programme.
    // `custom` is the crop's own schedule, `taggedTests` the planting's soil tests newest first.
    std::optional<FeedingTimelineData> forPlanting(const QString& plantingId,
                                                   const std::optional<CustomFeedingProgram>& custom,
                                                   const std::vector<SoilTest>& taggedTests);
    // Pins the planting's stage by its index in the built-in programme, or clears the pin.
    void setPin(const QString& plantingId, std::optional<int> index);

    SeasonAnchor perennialSeasonAnchor(const std::optional<QString>& propertyId);

    // Inside the three boxes of the United States (mainland, Alaska, Hawaii), bounds included.
    static bool inUsRegion(std::optional<double> latitude, std::optional<double> longitude);
    // How a product of these percentages suits a stage leaning on `emphasis`.
    static ProductStageFit productFit(FeedingEmphasis emphasis, double n, double p, double k);

private:
    GardenDatabase& m_db;
};

} // namespace vd
