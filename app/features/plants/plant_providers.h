#pragma once

#include "data/services/plants/public/planting_list_item.h"
#include "data/services/plants/public/plants_api.h"
#include "data/services/plants/public/plot_overrides.h"
#include "data/services/plot_links/public/planting_row_entry.h"
#include "shared/providers/providers.h"

#include <memory>
#include <optional>
#include <vector>

namespace vd {

// The plots of the active property (and plots of none), by kind then name.
extern const StreamProvider<std::vector<Zone>> allPlotsProvider;
// Active and planned plantings of the active property, by crop then variety, with plot names.
extern const StreamProvider<std::vector<PlantingListItem>> activePlantingsProvider;
// The plant list of the active property for some filters: whether it has any planting, and its
// tiles in order as far as some windows of them, counted by variety and status.
struct PlantListOutlineKey {
    PlantListFilters filters;
    int windows = 1;
    bool operator<(const PlantListOutlineKey& o) const {
        return filters < o.filters || (filters == o.filters && windows < o.windows);
    }
};
extern const Family<StreamProvider<PlantListOutline>, PlantListOutlineKey> plantListOutlineProvider;
// One window of those tiles: the filters and the window's tiles as the outline names them.
struct PlantListWindowKey {
    PlantListFilters filters;
    std::vector<PlantListGroupHeader> groups;
    bool operator<(const PlantListWindowKey& o) const {
        return filters < o.filters || (filters == o.filters && groups < o.groups);
    }
};
// The plantings of one window, tile by tile, with their plot names.
extern const Family<StreamProvider<std::vector<PlantingListItem>>, PlantListWindowKey>
    plantListWindowProvider;
// The years the active property's active and planned plantings started in, newest first.
extern const StreamProvider<std::vector<int>> plantingStartYearsProvider;
// One planting with its plot names; none once it is gone.
extern const Family<StreamProvider<std::optional<PlantingListItem>>, QString> plantingByIdProvider;
// The active property's season model; none while unknown.
extern const FutureProvider<std::optional<SeasonModel>> activeSeasonModelProvider;
// Losses of one planting, newest first.
extern const Family<StreamProvider<std::vector<PlantingLossEvent>>, QString> lossesForPlantingProvider;
// Every planting of a crop (any status, any property), newest start first.
extern const Family<StreamProvider<std::vector<Planting>>, QString> plantingsByCropProvider;
// The plots one planting is linked to, by kind then name.
extern const Family<StreamProvider<std::vector<Zone>>, QString> plotsForPlantingProvider;
// The plantings of one plot with their row shares, newest start first.
extern const Family<StreamProvider<std::vector<PlantingListItem>>, QString> plantingsForPlotProvider;
// Row shares of every planting.
extern const StreamProvider<PlantingRowBreakdowns> plantingRowBreakdownsProvider;

} // namespace vd
