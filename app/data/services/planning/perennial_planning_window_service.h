#pragma once

#include "data/services/climate/public/season_window.h"
#include "data/services/planning/planting_window.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"

#include <optional>

namespace vd {

class GardenDatabase;

// When in the year a perennial is best planted here: the variety's own catalogue window, else
// one derived from the place's season model, else from the USDA hardiness zone (the built-in
// zone table). Trees, shrubs, vines and canes go in around the fall, herbaceous perennials in
// spring, bulbs before the fall frost. Reads no table and keeps nothing.
class PerennialPlanningWindowService {
public:
    // `zone` only inside the USDA areas.
    static std::optional<PlantingWindow> windowFor(const Crop& crop,
                                                   const std::optional<SeasonWindow>& seasonWindow,
                                                   const std::optional<QString>& zone,
                                                   const Variety& variety);

    // The same for the active place: its season window (stored, else from its frost dates) and
    // its hardiness zone inside the USDA areas.
    static std::optional<PlantingWindow> windowForActivePlace(GardenDatabase& db, const Crop& crop,
                                                              const Variety& variety);

    // "MM-DD" (leading zeros optional), month 1..12 and day 1..31.
    static std::optional<MonthDay> parseMonthDay(const std::optional<QString>& text);
    // A {"spring": {"start", "end"}, "fall": {...}} object; the entry of the habit's season, else
    // the other one. Anything malformed gives none.
    static std::optional<PlantingWindow> parseCatalogWindow(const QString& json, GrowthHabit habit);
    static std::optional<PlantingWindow> seasonModelWindow(GrowthHabit habit,
                                                           const SeasonWindow& seasonWindow);
    static std::optional<PlantingWindow> heuristicWindow(GrowthHabit habit,
                                                         const std::optional<QString>& zone);
    // The digits of the zone ("7b" → 7); none without any.
    static std::optional<int> zoneNumber(const std::optional<QString>& zone);
};

} // namespace vd
