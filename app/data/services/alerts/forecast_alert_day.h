#pragma once

#include <QDateTime>
#include <optional>

namespace vd {

// One day of the three-day forecast the derived alerts are read from.
struct ForecastAlertDay {
    QDateTime date{}; // local midnight
    std::optional<double> maxTempC{};
    std::optional<double> windSpeedKmh{};
    std::optional<double> windGustKmh{};
    std::optional<double> minHumidityPct{};
};

} // namespace vd
