/*
 * Defines the providers the insights cards read, as thin wrappers over the service façades. The
 * one-off answers go through valueOrError(), while the stream providers hand on the façade's own
 * watch stream. Soil, causes of death, drill-down and hen-day figures follow the insights scope;
 * climate and the primary flock follow the active place instead. Each watched value becomes a
 * dependency, so a change of scope or place reruns the provider, and invalidateInsightsProviders()
 * forces a rerun after a refresh.
 */
#include "features/insights/insights_providers.h"

#include "data/services/reports/public/reports_api.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/biodiversity_provider.h"
#include "shared/providers/dashboard_snapshot_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/insights_scope.h"

namespace vd {

const FutureProvider<SoilSummary> soilSummaryProvider(
    QStringLiteral("soilSummaryProvider"),
    [](Ref& ref) {
        const auto insights = ref.watch(faceProvider<InsightsApi>());
        // An empty scope is passed on as it is, so the service decides what no chosen place means
        // for the soil test.
        const std::optional<QString> scope = ref.watch(insightsScopePropertyIdProvider);
        ref.subscribeTables(InsightsApi::soilSummaryTables());
        return valueOrError(insights->soilSummary(scope));
    },
    Lifetime::autoDispose);

const FutureProvider<ClimateSummary> climateSummaryProvider(
    QStringLiteral("climateSummaryProvider"),
    [](Ref& ref) {
        const auto insights = ref.watch(faceProvider<InsightsApi>());
        // A switch of the active place recomputes the summary.
        (void)ref.watch(activePropertyIdProvider);
        ref.subscribeTables(InsightsApi::climateSummaryTables());
        return valueOrError(insights->climateSummary());
    },
    Lifetime::autoDispose);

const StateProvider<DeathWindow> deathWindowProvider(QStringLiteral("deathWindowProvider"),
                                                     [](Ref&) { return DeathWindow::last12Months; });

// A family keeps one provider per window, so the two windows have separate answers and must be
// watched and invalidated separately.
const Family<FutureProvider<std::vector<CauseOfDeathCount>>, DeathWindow> causesOfDeathProvider(
    QStringLiteral("causesOfDeathProvider"),
    [](Ref& ref, const DeathWindow& window) {
        const auto insights = ref.watch(faceProvider<InsightsApi>());
        const std::optional<QString> scope = ref.watch(insightsScopePropertyIdProvider);
        ref.subscribeTables(InsightsApi::causesOfDeathTables());
        return valueOrError(insights->causesOfDeath(window, scope));
    },
    Lifetime::autoDispose);

const Family<FutureProvider<std::vector<CauseOfDeathEntry>>, DeathsForCauseKey> deathsForCauseProvider(
    QStringLiteral("deathsForCauseProvider"),
    [](Ref& ref, const DeathsForCauseKey& key) {
        const auto insights = ref.watch(faceProvider<InsightsApi>());
        const std::optional<QString> scope = ref.watch(insightsScopePropertyIdProvider);
        // The same table set as the counts, so a change that moves a bar also refreshes the list
        // behind it.
        ref.subscribeTables(InsightsApi::causesOfDeathTables());
        return valueOrError(insights->deathsForCause(key, scope));
    },
    Lifetime::autoDispose);

const StreamProvider<std::vector<EquipmentData>> insightsEquipmentProvider(
    QStringLiteral("insightsEquipmentProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<EquipmentApi>())->watchList(); }, Lifetime::autoDispose);

const StreamProvider<HenDayProductivity> insightsHenDayProvider(
    QStringLiteral("insightsHenDayProvider"),
    [](Ref& ref) {
        const auto poultry = ref.watch(faceProvider<PoultryApi>());
        const std::optional<QString> scope = ref.watch(insightsScopePropertyIdProvider);
        // The first argument is true just when no place is chosen: an empty scope gives (true,
        // empty), and a scope of "a" gives (false, "a"). Both are derived from one value, so they
        // can't disagree.
        return poultry->watchHenDay(!scope.has_value(), scope);
    },
    Lifetime::autoDispose);

const FutureProvider<Flock> insightsPrimaryFlockProvider(
    QStringLiteral("insightsPrimaryFlockProvider"),
    [](Ref& ref) {
        // primaryFlock() takes no place, so the active place is watched below for its side effect
        // alone; without that the flock of the former place would stay.
        const auto poultry = ref.watch(faceProvider<PoultryApi>());
        (void)ref.watch(activePropertyIdProvider);
        return valueOrError(poultry->primaryFlock());
    },
    Lifetime::autoDispose);

const Family<StreamProvider<EggProductivityReport>, QString> insightsFlockReportProvider(
    QStringLiteral("insightsFlockReportProvider"),
    [](Ref& ref, const QString& flockId) {
        return ref.watch(faceProvider<PoultryApi>())->watchFlockProductivity(flockId);
    },
    Lifetime::autoDispose);

const StreamProvider<LivestockProductionTallies> insightsLivestockTalliesProvider(
    QStringLiteral("insightsLivestockTalliesProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<ReportsApi>())->watchLivestockTallies(); },
    Lifetime::autoDispose);

void invalidateInsightsProviders(ProviderContainer& container) {
    container.invalidate(dashboardSnapshotProvider);
    container.invalidate(insightsSnapshotProvider);
    container.invalidate(biodiversityProvider);
    container.invalidate(soilSummaryProvider);
    container.invalidate(climateSummaryProvider);
    // A family member is invalidated by its key, so a window added to DeathWindow needs its own
    // line here.
    container.invalidate(causesOfDeathProvider(DeathWindow::last12Months));
    container.invalidate(causesOfDeathProvider(DeathWindow::allTime));
    container.invalidate(insightsHenDayProvider);
}

} // namespace vd
