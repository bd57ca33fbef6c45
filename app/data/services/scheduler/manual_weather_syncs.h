#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace vd {

class GardenDatabase;

// How the manual drought and alert syncs of a refresh went. A sync that has nothing to do (no
// coordinates, or a place outside every drought monitor) is no failure.
struct ManualWeatherSyncsReport {
    bool droughtFailed = false;
    bool alertsFailed = false;
    std::optional<QString> alertsUnreachable{}; // the alert source that could not be reached or read
};

// The home refresh's syncs after its cycle: the drought level and the weather alerts, each forced,
// side by side under one deadline, kept from overlapping a cycle. Blocking: run it off the UI
// thread. Never throws.
inline constexpr std::chrono::milliseconds kManualWeatherSyncsDeadline{20'000};
ManualWeatherSyncsReport
runManualWeatherSyncs(GardenDatabase& db, std::chrono::milliseconds deadline = kManualWeatherSyncsDeadline);

} // namespace vd
