#pragma once

#include "data/tables/weather_samples_table.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace vd {

// The rain of the 24 hours before `now` from a station's daily-rain gauge: the rises between
// consecutive readings inside the window, where a drop means the gauge was reset at midnight
// and the new reading counts whole. Forecast-service samples and samples without a reading are
// left out; nothing with fewer than two readings or none inside the window.
std::optional<double> trailing24hGaugePrecipIn(const std::vector<WeatherSample>& samples,
                                               const QDateTime& now);

} // namespace vd
