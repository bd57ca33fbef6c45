#pragma once

#include <QDateTime>
#include <nlohmann/json.hpp>
#include <optional>

namespace vd {

// One day of reference evapotranspiration (ET0) and rain in inches, with the day's highest and
// lowest temperature in °F. The date is local midnight of the day.
//
// Its compact JSON, kept in the key-value cache: {"d":"2026-06-15","et":0.2,"p":0,"tx":88,"tn":61},
// "tx" and "tn" only when known.
struct EtPrecipDay {
    QDateTime date{};
    double et0In = 0; // 0 when the source had no value
    double precipIn = 0;
    std::optional<double> maxTempF{};
    std::optional<double> minTempF{};

    nlohmann::ordered_json toJson() const;
    // Empty when "d" is missing or no date; a value of the wrong kind raises WeatherDataError.
    static std::optional<EtPrecipDay> fromJson(const nlohmann::ordered_json& json);

    bool operator==(const EtPrecipDay&) const = default;
};

} // namespace vd
