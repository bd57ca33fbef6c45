#pragma once

#include <QString>
#include <optional>

namespace vd {

// A place as a property record needs it.
struct ResolvedLocation {
    QString displayName{};
    double latitude = 0;
    double longitude = 0;
    std::optional<QString> locality{};
    std::optional<QString> countryCode{};    // upper case ("US")
    std::optional<QString> hardinessZone{};  // United States only
    std::optional<double> extremeMinTempC{}; // mean of the yearly lowest minima, ten past years
};

} // namespace vd
