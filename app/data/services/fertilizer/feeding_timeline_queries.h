#pragma once

#include "data/services/fertilizer/public/feeding_timeline.h"
#include "data/tables/custom_feeding_programs_table.h"
#include "data/tables/soil_tests_table.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The reads and the one write behind the feeding timeline of the fertiliser card.
class FeedingTimelineQueries : public FeedingTimelineRules {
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

private:
    GardenDatabase& m_db;
};

} // namespace vd
