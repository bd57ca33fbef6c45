#include "shared/map/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vd {

double WebMercator::worldSize(double zoom) {
    return kTileSize * std::exp2(zoom);
}

QPointF WebMercator::project(const GeoPoint& point, double zoom) {
    const double size = worldSize(zoom);
    const double lat = std::clamp(point.latitude, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180.0;
    const double x = (point.longitude + 180.0) / 360.0 * size;
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / std::numbers::pi) / 2.0 * size;
    return {x, y};
}

GeoPoint WebMercator::unproject(const QPointF& pixel, double zoom) {
    const double size = worldSize(zoom);
    const double y = std::clamp(pixel.y(), 0.0, size);
    const double n = std::numbers::pi * (1.0 - 2.0 * y / size);
    GeoPoint point;
    point.latitude = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    point.longitude = wrapLongitude(pixel.x() / size * 360.0 - 180.0);
    return point;
}

double WebMercator::wrapLongitude(double longitude) {
    if (longitude >= -180.0 && longitude <= 180.0)
        return longitude;
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0)
        wrapped += 360.0;
    return wrapped - 180.0;
}

} // namespace vd
