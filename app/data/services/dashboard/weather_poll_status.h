#pragma once

#include "data/services/dashboard/public/weather_poll_status.h"

#include <optional>

namespace vd {

class GardenDatabase;

// The recorded status; none without a record or when the record is not the cycle's JSON.
std::optional<WeatherPollStatus> readWeatherPollStatus(GardenDatabase& db);

} // namespace vd
