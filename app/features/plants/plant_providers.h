#pragma once

#include "data/services/plants/planting_list_item.h"
#include "data/services/plants/planting_mutator.h"
#include "data/services/plants/planting_queries.h"
#include "data/services/plants/plot_mutator.h"
#include "data/services/plot_links/planting_row_entry.h"
#include "shared/providers/providers.h"

#include <memory>
#include <optional>
#include <vector>

namespace vd {

// The plots of the active property (and plots of none), by kind then name.
extern const StreamProvider<std::vector<Zone>> allPlotsProvider;
// Active and planned plantings of the active property, by crop then variety, with plot names.
extern const StreamProvider<std::vector<PlantingListItem>> activePlantingsProvider;
// Every planting of the active property, archived ones too (the plant list).
extern const StreamProvider<std::vector<PlantingListItem>> allPlantingsProvider;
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
