#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// One forecast day: local midnight of the day, low and high in °F, chance of rain in percent,
// rain in inches and a short text. Any value but the date may be missing.
struct DailyForecast {
    QDateTime date{};
    std::optional<double> lowF{};
    std::optional<double> highF{};
    std::optional<double> precipProbability{};
    std::optional<double> precipAmountIn{};
    std::optional<QString> summary{};

    bool operator==(const DailyForecast&) const = default;
};

} // namespace vd
