#include "shared/providers/dashboard_water_providers.h"

#include "data/services/dashboard/public/dashboard_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

#include <QFutureInterface>

namespace vd {

namespace {

// Never finishes: the body waits for the active property, whose arrival rebuilds the provider.
template <class T> QFuture<T> waitingWater() {
    QFutureInterface<T> pending;
    pending.reportStarted();
    return pending.future();
}

// Asks the dashboard façade once the active property is known, again after writes to `tables`.
template <class T, class Call>
QFuture<T> followingProperty(Ref& ref, const QSet<QString>& tables, Call call) {
    const auto dashboard = ref.watch(faceProvider<DashboardApi>());
    const AsyncValue<std::optional<QString>> active = ref.watch(activePropertyIdProvider);
    if (active.hasError() && !active.isLoading())
        active.throwFailure();
    if (!active.hasValue())
        return waitingWater<T>();
    ref.subscribeTables(tables);
    return valueOrError(call(*dashboard));
}

IrrigationReconcile& reconcileOverride() {
    static IrrigationReconcile reconcile;
    return reconcile;
}

} // namespace

const QSet<QString>& irrigationCardTables() {
    static const QSet<QString> tables{QStringLiteral("irrigation_zones"),
                                      QStringLiteral("zones"),
                                      QStringLiteral("plantings"),
                                      QStringLiteral("varieties"),
                                      QStringLiteral("crops"),
                                      QStringLiteral("properties"),
                                      QStringLiteral("user_profile"),
                                      QStringLiteral("drought_sync_state"),
                                      QStringLiteral("weather_samples")};
    return tables;
}

const QSet<QString>& rainfedCardTables() {
    static const QSet<QString> tables{QStringLiteral("zones"),           QStringLiteral("plantings"),
                                      QStringLiteral("varieties"),       QStringLiteral("crops"),
                                      QStringLiteral("properties"),      QStringLiteral("user_profile"),
                                      QStringLiteral("watering_events"), QStringLiteral("weather_samples")};
    return tables;
}

const QSet<QString>& fertigationCardTables() {
    static const QSet<QString> tables{
        QStringLiteral("fertigation_setups"), QStringLiteral("fertigation_events"),
        QStringLiteral("irrigation_zones"), QStringLiteral("plantings"), QStringLiteral("properties")};
    return tables;
}

void setIrrigationReconcileForTests(IrrigationReconcile reconcile) {
    reconcileOverride() = std::move(reconcile);
}

const FutureProvider<IrrigationCardData> irrigationUnitsProvider(
    QStringLiteral("irrigationUnitsProvider"),
    [](Ref& ref) {
        return followingProperty<IrrigationCardData>(
            ref, irrigationCardTables(),
            [](const DashboardApi& dashboard) { return dashboard.irrigationCard(); });
    },
    Lifetime::autoDispose);

const FutureProvider<std::vector<RainfedPlant>> rainfedPlantsProvider(
    QStringLiteral("rainfedPlantsProvider"),
    [](Ref& ref) {
        return followingProperty<std::vector<RainfedPlant>>(
            ref, rainfedCardTables(),
            [](const DashboardApi& dashboard) { return dashboard.rainfedPlants(); });
    },
    Lifetime::autoDispose);

const FutureProvider<std::vector<FertigationRefill>> fertigationRefillsProvider(
    QStringLiteral("fertigationRefillsProvider"),
    [](Ref& ref) {
        return followingProperty<std::vector<FertigationRefill>>(
            ref, fertigationCardTables(),
            [](const DashboardApi& dashboard) { return dashboard.fertigationRefills(); });
    },
    Lifetime::autoDispose);

const FutureProvider<Unit> irrigationReconcileProvider(
    QStringLiteral("irrigationReconcileProvider"),
    [](Ref& ref) {
        // A run once started goes on whatever happens to this provider; the stamp keeps the
        // refreshes during it from starting another.
        const auto reconcile = reconcileOverride();
        return followingProperty<Unit>(ref,
                                       {QStringLiteral("plantings"), QStringLiteral("irrigation_zones"),
                                        QStringLiteral("properties"), QStringLiteral("user_profile")},
                                       [reconcile](const DashboardApi& dashboard) {
                                           return dashboard.reconcileIrrigationIfDue(reconcile).then(
                                               [](const Result<void>& done) -> Result<Unit> {
                                                   if (!done.ok())
                                                       return done.failure();
                                                   return Unit{};
                                               });
                                       });
    },
    Lifetime::autoDispose);

} // namespace vd
