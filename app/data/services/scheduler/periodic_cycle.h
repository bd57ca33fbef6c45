#pragma once

#include "data/helpers/region_rules.h"
#include "data/services/scheduler/cycle_log.h"
#include "data/services/weather/weather_backfill_service.h"

#include <QString>
#include <chrono>
#include <exception>
#include <optional>

namespace vd {

class GardenDatabase;

// The one background job: keeps the active property's weather picture current, re-runs the
// reminder generators, brings notifications up to date, refreshes the outside caches and trims
// old tombstones and raw weather payloads. Synchronous: it runs on a worker thread, started by
// PeriodicCycleRunner (never call it directly where two runs could overlap).
//
// The place's zone is looked up first when the place has none (the other steps read dates in
// it). Then the steps that ask outside services run side by side, each on its own worker, under
// one deadline (`networkDeadline`): services that never answer cost the run that deadline, not
// the sum of their clients' limits. They write rows of their own and read only what was fixed
// before they started. Everything the rule engine reads (reading, forecast, frost dates, season
// window, drought level) is stored before it runs; from the engine on, the steps run in order.
//
// Every step is guarded: a failure prints the step's text and the error (secrets and URL query
// strings removed) and the next step runs; a service that cannot be reached is one such failure,
// bounded by its client's limits and the run's deadline. Steps whose service this build does not have yet
// print
// "<step> is not available yet; skipped." once per run. The run stops quietly without a location
// profile, and after the daily export when the profile has no coordinates.
void runPeriodicCycle();

// What a run may be given instead of the real thing (tests, benchmarks).
struct PeriodicCycleOptions {
    static constexpr std::chrono::milliseconds kNetworkDeadline{40'000};
    WeatherBackfillService::SleepHook backfillSleep{}; // the pause between backfill pages
    std::chrono::milliseconds networkDeadline = kNetworkDeadline;
    // The steps that wait on outside services run side by side; false runs them one after the
    // other (what that would cost: the benchmark compares the two).
    bool stepsSideBySide = true;
};
// The same on a given database.
void runPeriodicCycle(GardenDatabase& db, const PeriodicCycleOptions& options = {});

// A switch under a "prefs." key: missing, or anything but false / {"enabled": false}, is on.
bool _prefEnabled(GardenDatabase& db, const QString& key);

// The short text of a station-poll failure for the poll status.
QString _sanitizeWeatherError(std::exception_ptr error);

inline constexpr const char* kWeatherLastPollKey = "weather_last_poll";

} // namespace vd
