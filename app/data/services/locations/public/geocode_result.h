#pragma once

#include <QString>
#include <optional>

namespace vd {

// One answer of the geocoder.
struct GeocodeResult {
    double latitude = 0;
    double longitude = 0;
    QString displayName{};                // "" when the answer has none
    std::optional<QString> postcode{};    // as received
    std::optional<QString> countryCode{}; // as received (the geocoder sends lower case)
    std::optional<QString> locality{};    // town or city, see locality()
};

} // namespace vd
