#pragma once

#include "shared/map/geo_point.h"

#include <QString>
#include <optional>

namespace vd {

// Coordinates typed as text: "51.5, -0.12", "51.5 -0.12" or "51.5° N, 0.12° W", and with decimal
// commas when a semicolon or blank stands between the numbers ("33,749; -84,388"). Nothing for
// any other text, or when the latitude is outside -90..90 or the longitude outside -180..180.
std::optional<GeoPoint> parseCoordinateText(const QString& text);

// The same reading, telling text shaped like coordinates whose values lie out of range ("95, 500")
// from text that is no coordinates at all (an address): `outOfRange` then says which value and why.
// Text made only of numbers, signs and separators that reads as no coordinates ("33,749, -84,388")
// is no address either: `unreadable` then says how to write them, so it is not sent to a geocoder.
struct CoordinateTextReading {
    std::optional<GeoPoint> point;
    QString outOfRange;
    QString unreadable;
};
CoordinateTextReading readCoordinateText(const QString& text);

// "51.50000, -0.12000": each value with exactly five decimals.
QString formatCoordinates(double latitude, double longitude);

} // namespace vd
