// One whole periodic cycle of a US garden with an Ambient Weather station, every outside service a
// local server on 127.0.0.1: the station, the forecast, the drought monitor and the alerts. Then
// the same with the forecast service never answering, its limits shortened through the settings:
// the cycle must end within those limits plus a second.
#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/weather_provider_repository.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/scheduler/periodic_cycle.h"
#include "platform/clock.h"
#include "support/cycle_fakes.h"
#include "support/fake_plugins.h"
#include "support/temp_folders.h"

#include <QTemporaryDir>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace vd;

namespace {

constexpr int kLimitsMs = 1000; // the silent service's deadline

double periodicCycleSecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// What every cycle here runs under: its own folders, the fake platform, a fixed June morning, the
// source assets, no log output, and services reached on 127.0.0.1 only; undone when it ends.
class CycleSetting {
    struct LoopbackServices {
        LoopbackServices() {
            NotificationService::instance().resetForTests();
            ServiceSettings::setLoopbackOnly(true);
        }
        ~LoopbackServices() {
            ServiceSettings::setLoopbackOnly(false);
            NotificationService::instance().resetForTests();
        }
    };
    struct QuietLog {
        QtMessageHandler previous = qInstallMessageHandler(&quiet);
        ~QuietLog() { qInstallMessageHandler(previous); }
    };

    test::TempFolders m_folders;
    test::FakePlatform m_platform;
    LoopbackServices m_services;
    ScopedClock m_clock{QDateTime(QDate(2026, 6, 15), QTime(10, 0))};
    ScopedAssetRoot m_assets{AssetFolder::sourceFolder()};
    QuietLog m_quiet;
};

struct CycleGarden {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};

    CycleGarden() {
        db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name, latitude, longitude) "
                                  "VALUES ('me', 'Bench', 45, -75)"));
        db.execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, latitude, longitude, "
                                  "time_zone_name, country_code) VALUES ('home', 'me', 'Home', 45, -75, "
                                  "'America/New_York', 'US')"));
        ActivePropertyRepository(db).store(QStringLiteral("home"));
        WeatherProviderRepository(db).setActive(QStringLiteral("ambient"));
        ApiKeyStorage keys;
        keys.write(ApiProvider::ambientWeatherApi, QStringLiteral("bench-api-key-0123456789"));
        keys.write(ApiProvider::ambientWeatherApp, QStringLiteral("bench-app-key-0123456789"));
    }
};

// Runs cycles and reports their mean wall time; the backfill's pauses are not slept.
void runCycles(benchmark::State& state, CycleGarden& garden) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runPeriodicCycle(garden.db, {.backfillSleep = [](std::chrono::milliseconds) {}});
        seconds += periodicCycleSecondsSince(start);
    }
    state.counters["cycle_ms"] = seconds * 1e3 / double(state.iterations());
}

void BM_PeriodicCycle(benchmark::State& state) {
    CycleSetting setting;
    test::CycleFakes fakes;
    CycleGarden garden;
    runCycles(state, garden);
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_PeriodicCycle)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PeriodicCycleWithASilentForecastService(benchmark::State& state) {
    CycleSetting setting;
    test::CycleFakes fakes;
    test::UnansweredPort silent;
    ScopedServiceOverride nowhere(QString::fromLatin1(NwsForecastService::kService), silent.url());
    ScopedServiceLimits limits(
        QString::fromLatin1(NwsForecastService::kService),
        {.connectTimeoutMs = kLimitsMs / 2, .receiveTimeoutMs = kLimitsMs / 2, .deadlineMs = kLimitsMs});
    CycleGarden garden;
    runCycles(state, garden);
    state.counters["limit_ms"] = kLimitsMs;
    state.counters["bound_ms"] = kLimitsMs + 1000;
}
BENCHMARK(BM_PeriodicCycleWithASilentForecastService)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same garden with every service answering 250 ms late (services far away, as from a home
// connection): the cycle as it runs, its outside steps side by side, and the same steps one after
// the other. What running them side by side saves a refresh the user waits for.
constexpr int kDistantMs = 250;

double periodicCycleSeconds(CycleGarden& garden, bool sideBySide) {
    const auto start = std::chrono::steady_clock::now();
    runPeriodicCycle(garden.db,
                     {.backfillSleep = [](std::chrono::milliseconds) {}, .stepsSideBySide = sideBySide});
    return periodicCycleSecondsSince(start);
}

void BM_PeriodicCycleWithDistantServices(benchmark::State& state) {
    CycleSetting setting;
    test::CycleFakes fakes;
    fakes.answerAfter(kDistantMs);
    CycleGarden garden;
    double sideBySide = 0;
    double inOrder = 0;
    for (auto _ : state) {
        sideBySide += periodicCycleSeconds(garden, true);
        inOrder += periodicCycleSeconds(garden, false);
    }
    const double runs = double(state.iterations());
    state.counters["side_by_side_ms"] = sideBySide * 1e3 / runs;
    state.counters["in_order_ms"] = inOrder * 1e3 / runs;
    state.counters["in_order_ratio"] = inOrder / sideBySide;
    state.counters["answer_delay_ms"] = kDistantMs;
}
BENCHMARK(BM_PeriodicCycleWithDistantServices)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
