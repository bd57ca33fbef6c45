#pragma once

#include <QDateTime>
#include <optional>

namespace vd {

// One reading of the weather now at the property: °F, % humidity, mph, inches of rain and inches
// of mercury. A reading the source did not give stays empty, never 0.
struct CurrentWeather {
    QDateTime sampledAt{};
    std::optional<double> tempF{};
    std::optional<double> humidity{};
    std::optional<double> windMph{};
    std::optional<double> windGustMph{};
    std::optional<double> precipTodayIn{}; // rain of the day so far
    std::optional<double>
        precipPast24hIn{}; // rain of the last 24 hours (Ambient's live reading: the rain event)
    std::optional<double> pressureIn{};

    bool operator==(const CurrentWeather&) const = default;
};

} // namespace vd
