#pragma once

#include "shared/map/geo_point.h"

#include <QPointF>

namespace vd {

// The projection of web map tiles: the world is a square of 256 * 2^zoom pixels, x growing east
// from longitude -180, y growing south from latitude +85.0511 (where the square ends).
class WebMercator {
public:
    static constexpr double kTileSize = 256.0;
    static constexpr double kMaxLatitude = 85.05112877980659;

    // Width (and height) of the world in pixels at a zoom level, fractional zooms included.
    static double worldSize(double zoom);
    // World pixel of a point; latitudes beyond the square are clamped to its edge.
    static QPointF project(const GeoPoint& point, double zoom);
    // The point at a world pixel; x wraps around the world, y is clamped to it.
    static GeoPoint unproject(const QPointF& pixel, double zoom);
    // Longitude into -180 .. 180.
    static double wrapLongitude(double longitude);
};

} // namespace vd
