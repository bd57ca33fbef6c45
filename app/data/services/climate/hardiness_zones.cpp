#include "data/services/climate/public/hardiness_zones.h"

#include <QRegularExpression>
#include <array>
#include <limits>

namespace vd {

namespace {

struct ZoneBound {
    const char* label;
    double minC;
};

// Lower bounds of the USDA-scale zones (°C), coldest first.
constexpr std::array<ZoneBound, 26> kZoneBounds{{
    {"1a", -std::numeric_limits<double>::infinity()},
    {"1b", -51.1},
    {"2a", -48.3},
    {"2b", -45.6},
    {"3a", -42.8},
    {"3b", -40.0},
    {"4a", -37.2},
    {"4b", -34.4},
    {"5a", -31.7},
    {"5b", -28.9},
    {"6a", -26.1},
    {"6b", -23.3},
    {"7a", -20.6},
    {"7b", -17.8},
    {"8a", -15.0},
    {"8b", -12.2},
    {"9a", -9.4},
    {"9b", -6.7},
    {"10a", -3.9},
    {"10b", -1.1},
    {"11a", 1.7},
    {"11b", 4.4},
    {"12a", 7.2},
    {"12b", 10.0},
    {"13a", 12.8},
    {"13b", 15.6},
}};

} // namespace

std::optional<double> HardinessZones::parseZone(const std::optional<QString>& zone) {
    if (!zone)
        return std::nullopt;
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})([ab]?)$"));
    const auto match = pattern.match(zone->trimmed().toLower());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble() + (match.captured(2) == QLatin1String("b") ? 0.5 : 0.0);
}

std::optional<double> HardinessZones::zoneToMinTempC(const std::optional<QString>& zone) {
    if (!zone)
        return std::nullopt;
    QString text = zone->trimmed().toLower();
    if (!text.isEmpty() && text.back().isDigit())
        text += QLatin1Char('a');
    for (const ZoneBound& bound : kZoneBounds)
        if (text == QLatin1String(bound.label))
            return bound.minC;
    return std::nullopt;
}

QString HardinessZones::zoneForMinTempC(double meanExtremeMinC) {
    const char* label = kZoneBounds.front().label;
    for (const ZoneBound& bound : kZoneBounds)
        if (meanExtremeMinC >= bound.minC)
            label = bound.label;
    return QString::fromLatin1(label);
}

bool HardinessZones::needsWinterProtection(const std::optional<QString>& propertyZone,
                                           const std::optional<QString>& plantMinZone) {
    const auto property = parseZone(propertyZone);
    const auto plant = parseZone(plantMinZone);
    return property && plant && *property < *plant;
}

bool HardinessZones::needsWinterProtectionByTemp(std::optional<double> extremeMinC,
                                                 const std::optional<QString>& plantMinZone,
                                                 const std::optional<QString>& propertyZone) {
    if (extremeMinC)
        if (const auto bound = zoneToMinTempC(plantMinZone))
            return *extremeMinC < *bound;
    return needsWinterProtection(propertyZone, plantMinZone);
}

} // namespace vd
