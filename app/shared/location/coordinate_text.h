#pragma once

#include "shared/map/geo_point.h"

#include <QString>
#include <optional>

namespace vd {

// Coordinates typed as text: "51.5, -0.12", "51.5 -0.12" or "51.5° N, 0.12° W". Nothing for any
// other text, or when the latitude is outside -90..90 or the longitude outside -180..180.
std::optional<GeoPoint> parseCoordinateText(const QString& text);

// "51.50000, -0.12000": each value with exactly five decimals.
QString formatCoordinates(double latitude, double longitude);

} // namespace vd
