#include "shared/providers/dashboard_snapshot_providers.h"

#include "data/services/dashboard/public/dashboard_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/insights_scope.h"

#include <QFutureInterface>

namespace vd {

namespace {

// A future that never finishes: the body waits for a provider it watches, and the watch
// rebuilds this provider once that one has its value.
QFuture<DashboardSnapshot> snapshotWaiting() {
    QFutureInterface<DashboardSnapshot> pending;
    pending.reportStarted();
    return pending.future();
}

QFuture<DashboardSnapshot> snapshotOffThread(Ref& ref, SnapshotScope scope) {
    const auto dashboard = ref.watch(faceProvider<DashboardApi>());
    ref.subscribeTables(dashboardSnapshotTables());
    return valueOrError(dashboard->snapshot(scope));
}

} // namespace

const QSet<QString>& dashboardSnapshotTables() {
    static const QSet<QString> tables{
        QStringLiteral("plantings"), QStringLiteral("hives"), QStringLiteral("honey_harvests"),
        QStringLiteral("hive_inspections"), QStringLiteral("hive_events"), QStringLiteral("birds"),
        QStringLiteral("egg_logs"), QStringLiteral("reminders"), QStringLiteral("properties"),
        // The Today card shows what the cycle just stored.
        QStringLiteral("weather_samples"), QStringLiteral("forecasts"), QStringLiteral("drought_sync_state"),
        QStringLiteral("irrigation_zones"), QStringLiteral("frost_dates")};
    return tables;
}

const FutureProvider<DashboardSnapshot> dashboardSnapshotProvider(
    QStringLiteral("dashboardSnapshotProvider"),
    [](Ref& ref) -> QFuture<DashboardSnapshot> {
        const AsyncValue<std::optional<QString>> active = ref.watch(activePropertyIdProvider);
        if (active.hasError() && !active.isLoading())
            active.throwFailure();
        if (!active.hasValue())
            return snapshotWaiting();
        return snapshotOffThread(ref, SnapshotScope::single(active.value()));
    },
    Lifetime::autoDispose);

const FutureProvider<DashboardSnapshot> insightsSnapshotProvider(
    QStringLiteral("insightsSnapshotProvider"),
    [](Ref& ref) {
        const InsightsScope scope = ref.watch(insightsScopeProvider);
        return snapshotOffThread(ref, scope.isAll() ? SnapshotScope::all()
                                                    : SnapshotScope::single(scope.propertyId()));
    },
    Lifetime::autoDispose);

} // namespace vd
