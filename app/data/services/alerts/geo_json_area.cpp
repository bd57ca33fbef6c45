/*
 * Decides whether a point lies in a GeoJSON area by reducing each polygon to its outer ring and
 * passing that to pointInPolygon. A geometry of the wrong shape answers false, while a broken
 * coordinate throws, so callers must be ready for both. isGeoJsonArea looks only at the type and
 * at whether the coordinates are an array, so its yes does not promise that the coordinates can be
 * read.
 */
#include "data/services/alerts/geo_json_area.h"

#include "data/services/alerts/alert_json.h"
#include "data/services/alerts/cap_alert.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vd {

namespace {

double geoJsonCoordinate(const QJsonValue& value) {
    if (!value.isDouble())
        throw alert_json::UnreadableAnswer("a coordinate is not a number");
    return value.toDouble();
}

bool geoJsonRingContains(const QJsonValue& polygon, double latitude, double longitude) {
    if (!polygon.isArray())
        return false;
    const QJsonArray rings = polygon.toArray();
    // GeoJSON puts the outer ring first and any holes after it, so the first entry is enough.
    if (rings.isEmpty() || !rings.first().isArray())
        return false;
    std::vector<std::pair<double, double>> ring;
    for (const QJsonValue& position : rings.first().toArray()) {
        // An entry that is not an array is passed over, but an array that is too short makes the
        // whole answer unreadable.
        if (!position.isArray())
            continue;
        const QJsonArray p = position.toArray();
        if (p.size() < 2)
            throw alert_json::UnreadableAnswer("a position has fewer than two coordinates");
        // The order is swapped here: GeoJSON has longitude first, the ring has latitude first.
        // [-75.7, 45.4] becomes (45.4, -75.7).
        ring.emplace_back(geoJsonCoordinate(p.at(1)), geoJsonCoordinate(p.at(0)));
    }
    return pointInPolygon(ring, latitude, longitude);
}

} // namespace

bool isGeoJsonArea(const QJsonValue& geometry) {
    if (!geometry.isObject())
        return false;
    const QJsonObject object = geometry.toObject();
    const QString type = object.value(QLatin1String("type")).toString();
    return (type == QLatin1String("Polygon") || type == QLatin1String("MultiPolygon")) &&
           object.value(QLatin1String("coordinates")).isArray();
}

bool geoJsonContainsPoint(const QJsonValue& geometry, double latitude, double longitude) {
    if (!geometry.isObject())
        return false;
    const QJsonObject object = geometry.toObject();
    const QJsonValue coordinates = object.value(QLatin1String("coordinates"));
    if (!coordinates.isArray())
        return false;
    const QString type = object.value(QLatin1String("type")).toString();
    if (type == QLatin1String("Polygon"))
        return geoJsonRingContains(coordinates, latitude, longitude);
    if (type == QLatin1String("MultiPolygon")) {
        // Stops at the first polygon that holds the point, so a broken coordinate in a later one
        // is not noticed.
        for (const QJsonValue& polygon : coordinates.toArray())
            if (geoJsonRingContains(polygon, latitude, longitude))
                return true;
    }
    return false;
}

} // namespace vd
