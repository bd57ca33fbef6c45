#pragma once

#include <QJsonValue>

namespace vd {

// Whether a GeoJSON Polygon or MultiPolygon ([longitude, latitude] positions) holds the point.
// Outer rings only: a hole holding the point still counts as holding it. Any other geometry (none
// included) holds nothing. A coordinate that is not a number is an unreadable answer
// (alert_json::UnreadableAnswer).
bool geoJsonContainsPoint(const QJsonValue& geometry, double latitude, double longitude);

// Whether the geometry is a polygon the point can be checked against.
bool isGeoJsonArea(const QJsonValue& geometry);

} // namespace vd
