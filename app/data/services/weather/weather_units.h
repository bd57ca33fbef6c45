#pragma once

#include "data/helpers/units.h"

#include <optional>

namespace vd {

// The conversions the weather clients make at the edge, on doubles, without rounding. An empty
// reading stays empty.
struct WeatherUnits {
    static constexpr double kMphPerMetrePerSecond = 2.23694;
    static constexpr double kInHgPerHectopascal = 0.02953;
    static constexpr double kInchesPerMillimetre = 0.03937007874015748; // 1 / 25.4, as the ET series gives it

    static std::optional<double> fahrenheitFromCelsius(std::optional<double> c) {
        return c ? std::optional<double>(celsiusToFahrenheit(*c)) : std::nullopt;
    }
    static std::optional<double> mphFromMetresPerSecond(std::optional<double> v) {
        return v ? std::optional<double>(*v * kMphPerMetrePerSecond) : std::nullopt;
    }
    static std::optional<double> inchesFromMillimetres(std::optional<double> mm) {
        return mm ? std::optional<double>(*mm / unit_factors::inchToMm) : std::nullopt;
    }
    static std::optional<double> inHgFromHectopascals(std::optional<double> p) {
        return p ? std::optional<double>(*p * kInHgPerHectopascal) : std::nullopt;
    }
};

} // namespace vd
