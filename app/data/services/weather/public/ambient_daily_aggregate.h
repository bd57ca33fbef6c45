#pragma once

#include <QDateTime>
#include <optional>
#include <vector>

namespace vd {

struct WeatherSample;

// One local calendar day of station samples.
struct AmbientDailyAggregate {
    QDateTime day;                     // local midnight of the day's first sample
    std::optional<double> dailyRainIn; // the highest rain-today value of the day
    std::optional<double> highF;
    std::optional<double> lowF;
};

// One aggregate per local calendar day of the samples, in the order the days first appear.
// Samples of the forecast service (source openMeteo) are left out: they are not the station's.
std::vector<AmbientDailyAggregate> aggregateAmbientDaily(const std::vector<WeatherSample>& samples);

} // namespace vd
