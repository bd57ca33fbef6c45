#pragma once

#include "data/services/animals/public/livestock_api.h"
#include "data/services/animals/public/poultry_api.h"
#include "data/services/finance/public/equipment_api.h"
#include "data/services/insights/public/insights_api.h"
#include "data/services/reports/public/livestock_production_tallies.h"
#include "shared/providers/providers.h"

#include <optional>
#include <vector>

namespace vd {

// The insights screen's reads, each through the insights, equipment or animal façades, each
// following the tables its answer comes from.

// The newest soil test of the insights scope and the fertiliser windows open this month.
extern const FutureProvider<SoilSummary> soilSummaryProvider;
// The active place's zone, season, drought level and next seven days.
extern const FutureProvider<ClimateSummary> climateSummaryProvider;
// The window the causes of death look over; kept for the run, not stored.
extern const StateProvider<DeathWindow> deathWindowProvider;
extern const Family<FutureProvider<std::vector<CauseOfDeathCount>>, DeathWindow> causesOfDeathProvider;
extern const Family<FutureProvider<std::vector<CauseOfDeathEntry>>, DeathsForCauseKey> deathsForCauseProvider;
// Every equipment record of every place and status.
extern const StreamProvider<std::vector<EquipmentData>> insightsEquipmentProvider;
// The last 30 days' eggs per laying hen-day of the insights scope's flocks.
extern const StreamProvider<HenDayProductivity> insightsHenDayProvider;
// The active place's primary flock (made when it has none) and that flock's report.
extern const FutureProvider<Flock> insightsPrimaryFlockProvider;
extern const Family<StreamProvider<EggProductivityReport>, QString> insightsFlockReportProvider;
// The livestock card's production tallies.
extern const StreamProvider<LivestockProductionTallies> insightsLivestockTalliesProvider;

// What the insights refresh invalidates after its syncs, in order.
void invalidateInsightsProviders(ProviderContainer& container);

} // namespace vd
