#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

// The one table of the weight and milk units livestock events are logged in. Units are read
// without regard to case or surrounding spaces; a unit it does not know leaves the amount as it is
// (pounds for a weight, US gallons for milk).
class LivestockUnits {
public:
    // "kg" and "g" are converted; anything else counts as pounds.
    static double toPounds(const std::optional<QString>& unit, double amount);
    // qt, l/liter/litre, ml, and milk weighed in lb (8.6 lb a gallon) or kg (3.9 kg a gallon).
    static double toGallons(const std::optional<QString>& unit, double amount);
    static double toQuarts(const std::optional<QString>& unit, double amount) {
        return toGallons(unit, amount) * 4.0;
    }
    // US gallons in litres.
    static constexpr double kLitresPerGallon = 3.78541;
    // Milk in the one unit a profile reads it in: US gallons, or litres for a metric one.
    static double milkIn(Units units, const std::optional<QString>& unit, double amount) {
        const double gallons = toGallons(unit, amount);
        return units == Units::metric ? gallons * kLitresPerGallon : gallons;
    }
};

} // namespace vd
