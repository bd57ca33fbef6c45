#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// One weather reading: temperature in °F, wind in mph, rain and pressure in inches. Any value but
// the time may be missing.
struct CurrentWeather {
    QDateTime time{};
    std::optional<double> tempF{};
    std::optional<double> humidity{};
    std::optional<double> windMph{};
    std::optional<double> gustMph{};
    std::optional<double> rainTodayIn{};
    std::optional<double> rainPast24hIn{};
    std::optional<double> pressureIn{};
};

// One forecast day: low and high in °F, precipitation chance and amount (inches). Any value but
// the date may be missing.
struct DailyForecast {
    QDateTime date{};
    std::optional<double> lowF{};
    std::optional<double> highF{};
    std::optional<double> precipProbability{};
    std::optional<double> precipAmountIn{};
    std::optional<QString> summary{};
};

} // namespace vd
