#pragma once

#include "data/services/weather/public/manual_weather_syncs_report.h"

#include <chrono>

namespace vd {

class GardenDatabase;

// The home refresh's syncs after its cycle: the drought level and the weather alerts, each forced,
// side by side under one deadline, kept from overlapping a cycle. Blocking: run it off the UI
// thread. Never throws.
inline constexpr std::chrono::milliseconds kManualWeatherSyncsDeadline{20'000};
ManualWeatherSyncsReport
runManualWeatherSyncs(GardenDatabase& db, std::chrono::milliseconds deadline = kManualWeatherSyncsDeadline);

} // namespace vd
