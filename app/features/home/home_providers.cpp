#include "features/home/home_providers.h"
#include "l10n/app_localizations.h"

#include "features/home/pest_alerts_card.h"
#include "shared/providers/biodiversity_provider.h"

#include "data/services/dashboard/public/dashboard_api.h"
#include "data/services/scheduler/public/scheduler_api.h"
#include "data/services/startup/public/boot_gate.h"
#include "data/services/startup/public/startup_services.h"
#include "data/services/tasks/public/tasks_api.h"
#include "data/services/weather/public/weather_api.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/dashboard_water_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/insights_scope.h"

#include <QCoreApplication>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>

namespace vd {

HomeServices& HomeServices::instance() {
    static HomeServices services;
    return services;
}

namespace {

constexpr qint64 kJoinedPollSlackSecs = 10 * 60;

// A future that never finishes: the body waits for a provider it watches, and the watch
// rebuilds this provider once that one has its value.
template <class T> QFuture<T> waiting() {
    QFutureInterface<T> pending;
    pending.reportStarted();
    return pending.future();
}

// The weather part of a refresh worked only when this run's poll brought a reading: a poll of an
// earlier run (the cycle stops without a location) or one that fetched nothing is no success.
QString weatherFailure(const WeatherPollCheck& check, const QDateTime& startedAt) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& poll = check.poll;
    if (!poll || poll->at < startedAt)
        return check.located ? t.dashboardWeather() : t.dashboardWeatherNoLocationSet();
    return poll->error || !poll->sampledAt ? t.dashboardWeather() : QString();
}

RefreshOutcome refreshOutcome(const Result<WeatherPollCheck>& check, bool cycleRanToEnd,
                              const QDateTime& startedAt) {
    const auto& t = AppLocalizations::ofOrTemplate();
    RefreshOutcome outcome;
    if (!cycleRanToEnd) {
        outcome.failedSteps << t.dashboardWeatherReminders();
        return outcome;
    }
    if (!check.ok())
        outcome.failedSteps << t.dashboardWeather();
    else if (const QString failed = weatherFailure(check.value(), startedAt); !failed.isEmpty())
        outcome.failedSteps << failed;
    return outcome;
}

void addSyncFailures(RefreshOutcome& outcome, const ManualWeatherSyncsReport& syncs) {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (syncs.droughtFailed)
        outcome.failedSteps << t.dashboardDroughtLevel();
    if (syncs.alertsUnreachable)
        outcome.failedSteps << t.dashboardWeatherAlertsAlertsunreachableNot(*syncs.alertsUnreachable);
    else if (syncs.alertsFailed)
        outcome.failedSteps << t.dashboardWeatherAlerts2();
}

// The built-in refresh: once the start-up tasks are done, the periodic cycle through its runner,
// which joins a cycle already running (a timer's or another press's) instead of starting a
// second one; then, whatever the cycle did, the forced drought and alert syncs, which wait for
// any cycle that started meanwhile. A weather poll that recorded an error counts as a failed step.
QFuture<RefreshOutcome> cycleRefresh(std::shared_ptr<SchedulerApi> scheduler,
                                     std::shared_ptr<DashboardApi> dashboard,
                                     std::shared_ptr<WeatherApi> weather,
                                     std::function<void(RefreshStep)> onStep) {
    auto promise = std::make_shared<QPromise<RefreshOutcome>>();
    promise->start();
    // A cycle this press joined may have polled before the press: its poll still counts.
    const QDateTime startedAt = Clock::now().addSecs(-kJoinedPollSlackSecs);
    const auto say = [onStep](RefreshStep step) {
        if (onStep)
            onStep(step);
    };
    BootGate::instance().whenOpen(qApp, [promise, scheduler, dashboard, weather, startedAt, say] {
        say(RefreshStep::weatherAndReminders);
        // Joiners share the runner's future, and a future keeps one continuation only: watch it.
        auto* watcher = new QFutureWatcher<bool>(qApp);
        QObject::connect(
            watcher, &QFutureWatcherBase::finished, qApp,
            [watcher, promise, dashboard, weather, startedAt, say] {
                const bool ranToEnd = watcher->future().resultCount() > 0 && watcher->result();
                watcher->deleteLater();
                whenAnswered(
                    qApp, dashboard->weatherPollCheck(startedAt),
                    [promise, weather, ranToEnd, startedAt, say](const Result<WeatherPollCheck>& check) {
                        RefreshOutcome outcome = refreshOutcome(check, ranToEnd, startedAt);
                        say(RefreshStep::droughtAndAlerts);
                        whenAnswered(
                            qApp, weather->runManualSyncs(),
                            [promise, outcome](const Result<ManualWeatherSyncsReport>& syncs) mutable {
                                // The syncs never fail; should they, both count as failed.
                                addSyncFailures(outcome, syncs.valueOr(ManualWeatherSyncsReport{
                                                             true, true, std::nullopt}));
                                promise->addResult(std::move(outcome));
                                promise->finish();
                            });
                    });
            });
        watcher->setFuture(scheduler->runCycleNow());
    });
    return promise->future();
}

} // namespace

const FutureProvider<std::optional<WeatherPollStatus>> weatherPollStatusProvider(
    QStringLiteral("weatherPollStatusProvider"),
    [](Ref& ref) { return valueOrError(ref.watch(faceProvider<DashboardApi>())->weatherPollStatus()); },
    Lifetime::autoDispose);

const FutureProvider<std::optional<ThisWeekDigest>> homeThisWeekProvider(
    QStringLiteral("homeThisWeekProvider"),
    [](Ref& ref) -> QFuture<std::optional<ThisWeekDigest>> {
        auto digest = HomeServices::instance().thisWeekDigest;
        if (!digest)
            return QtFuture::makeReadyFuture(std::optional<ThisWeekDigest>());
        // The digest's tasks follow the active place, as the snapshot's counts do: a switch of
        // place recomputes both.
        const AsyncValue<std::optional<QString>> active = ref.watch(activePropertyIdProvider);
        if (active.hasError() && !active.isLoading())
            active.throwFailure();
        if (!active.hasValue())
            return waiting<std::optional<ThisWeekDigest>>();
        const auto tasks = ref.watch(faceProvider<TasksApi>());
        ref.subscribeTables({QStringLiteral("reminders")});
        return valueOrError(digest(*tasks)).then([](const ThisWeekDigest& week) {
            return std::optional<ThisWeekDigest>(week);
        });
    },
    Lifetime::autoDispose);

bool refreshAvailable() {
    // The scheduler is installed at start-up; tests without it have no cycle to run.
    return HomeServices::instance().runRefresh || StartupServices::instance().runPeriodicCycle;
}

QFuture<RefreshOutcome> runRefreshCycle(ProviderContainer& container,
                                        std::function<void(RefreshStep)> onStep) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto promise = std::make_shared<QPromise<RefreshOutcome>>();
    promise->start();
    QFuture<RefreshOutcome> result = promise->future();
    QPointer<ProviderContainer> guard(&container);
    auto finish = [promise, guard](RefreshOutcome outcome) {
        if (guard) {
            guard->invalidate(dashboardSnapshotProvider);
            guard->invalidate(homeThisWeekProvider);
            guard->invalidate(weatherPollStatusProvider);
            guard->invalidate(irrigationUnitsProvider);
            guard->invalidate(rainfedPlantsProvider);
            guard->invalidate(fertigationRefillsProvider);
            guard->invalidate(irrigationReconcileProvider);
            guard->invalidate(pestAlertsProvider);
            guard->invalidate(biodiversityProvider);
        }
        promise->addResult(std::move(outcome));
        promise->finish();
    };
    if (!refreshAvailable()) {
        finish(RefreshOutcome{{t.dashboardWeatherReminders()}});
        return result;
    }
    const auto& runner = HomeServices::instance().runRefresh;
    QFuture<RefreshOutcome> run =
        runner ? runner()
               : cycleRefresh(container.read(faceProvider<SchedulerApi>()),
                              container.read(faceProvider<DashboardApi>()),
                              container.read(faceProvider<WeatherApi>()), std::move(onStep));
    run.then(&container, [finish](RefreshOutcome outcome) { finish(std::move(outcome)); })
        .onFailed(&container, [finish] {
            finish(RefreshOutcome{{AppLocalizations::ofOrTemplate().dashboardWeatherReminders()}});
        });
    return result;
}

} // namespace vd
