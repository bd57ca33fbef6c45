#pragma once

#include <QString>
#include <exception>
#include <optional>

namespace vd {

class GardenDatabase;

// The one background job: keeps the active property's weather picture current, re-runs the
// reminder generators, brings notifications up to date, refreshes the outside caches and trims
// old tombstones and raw weather payloads. Synchronous: it runs on a worker thread, started by
// PeriodicCycleRunner (never call it directly where two runs could overlap).
//
// Every step is guarded: a failure prints the step's text and the error (secrets and URL query
// strings removed) and the next step runs. Steps whose service this build does not have yet print
// "<step> is not available yet; skipped." once per run. The run stops quietly without a location
// profile, and after the daily export when the profile has no coordinates.
void runPeriodicCycle();
// The same on a given database (tests).
void runPeriodicCycle(GardenDatabase& db);

// A switch under a "prefs." key: missing, or anything but false / {"enabled": false}, is on.
bool _prefEnabled(GardenDatabase& db, const QString& key);

// The line a failed step prints: its own text and the error, secrets and URL query strings removed.
QString _stepFailureLine(const QString& failureText, std::exception_ptr error);

// The short text of a station-poll failure for the poll status.
QString _sanitizeWeatherError(std::exception_ptr error);

// The regions whose weather services the cycle asks; the US boxes win over Canada, Canada over
// Europe (the boxes overlap).
enum class WeatherRegion { unitedStates, canada, europe, elsewhere };
WeatherRegion weatherRegionFor(double latitude, double longitude);

inline constexpr const char* kWeatherLastPollKey = "weather_last_poll";

} // namespace vd
