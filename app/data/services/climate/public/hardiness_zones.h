#pragma once

#include <QString>
#include <optional>

namespace vd {

// Zone arithmetic on hardiness-zone texts such as "7b": a number of one or two digits and an
// optional half. One table of lower bounds serves both directions (text to °C, °C to text).
class HardinessZones {
public:
    // "7" and "7a" are 7.0, "7b" is 7.5; anything else is none.
    static std::optional<double> parseZone(const std::optional<QString>& zone);
    // The lowest mean annual extreme minimum (°C) of the zone; minus infinity for "1a".
    static std::optional<double> zoneToMinTempC(const std::optional<QString>& zone);
    // The zone whose range holds a mean annual extreme minimum (°C); a bound begins its zone.
    static QString zoneForMinTempC(double meanExtremeMinC);

    // The property's zone is colder than the plant's hardiest zone.
    static bool needsWinterProtection(const std::optional<QString>& propertyZone,
                                      const std::optional<QString>& plantMinZone);
    // By the property's extreme minimum when both it and the plant's bound are known, else by zone.
    static bool needsWinterProtectionByTemp(std::optional<double> extremeMinC,
                                            const std::optional<QString>& plantMinZone,
                                            const std::optional<QString>& propertyZone);
};

} // namespace vd
