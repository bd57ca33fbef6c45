#pragma once

#include <functional>

#include "data/services/dashboard/public/dashboard_snapshot.h"
#include "data/services/dashboard/public/weather_poll_status.h"
#include "features/home/home_services.h"
#include "shared/providers/dashboard_snapshot_providers.h"
#include "shared/providers/providers.h"

#include <QFuture>
#include <optional>

namespace vd {

// What the last weather poll recorded; read again only after a manual refresh.
extern const FutureProvider<std::optional<WeatherPollStatus>> weatherPollStatusProvider;
// The week's digest for the this-week card; none while no digest service is registered.
extern const FutureProvider<std::optional<ThisWeekDigest>> homeThisWeekProvider;

// Whether a manual refresh can run here at all (the cycle exists).
bool refreshAvailable();

// The manual refresh: runs the cycle (joining one that already runs, and waiting for the
// start-up tasks), then invalidates the dashboard's providers whatever happened. Completes on
// the UI thread with what failed. `onStep` hears, on the UI thread, each step as it starts (the
// built-in refresh only; a registered one says nothing).
QFuture<RefreshOutcome> runRefreshCycle(ProviderContainer& container,
                                        std::function<void(RefreshStep)> onStep = {});

} // namespace vd
