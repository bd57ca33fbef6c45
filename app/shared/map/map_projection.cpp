/*
 * Converts between points and view pixels by way of world pixels at the camera's zoom, with the
 * centre projected once in the constructor.
 */
#include "shared/map/map_projection.h"

#include "shared/map/web_mercator.h"

#include <cmath>
#include <numbers>

namespace vd {

MapProjection::MapProjection(const GeoPoint& center, double zoom, const QSizeF& viewSize)
    : m_center(center)
    , m_zoom(zoom)
    , m_viewSize(viewSize)
    , m_centerWorld(WebMercator::project(center, zoom)) {}

QPointF MapProjection::toScreen(const GeoPoint& point) const {
    QPointF world = WebMercator::project(point, m_zoom);
    // The nearer copy of the point when the view spans the antimeridian.
    const double size = WebMercator::worldSize(m_zoom);
    const double dx = world.x() - m_centerWorld.x();
    // In a world 1000 pixels wide with the centre at x 990, a point at x 10 has dx -980; adding
    // 1000 puts it 20 pixels right of the centre.
    if (dx > size / 2)
        world.rx() -= size;
    else if (dx < -size / 2)
        world.rx() += size;
    return world - m_centerWorld + QPointF(m_viewSize.width() / 2.0, m_viewSize.height() / 2.0);
}

GeoPoint MapProjection::toGeo(const QPointF& screen) const {
    const QPointF world =
        m_centerWorld + screen - QPointF(m_viewSize.width() / 2.0, m_viewSize.height() / 2.0);
    return WebMercator::unproject(world, m_zoom);
}

double MapProjection::metresPerPixel() const {
    constexpr double kEarthCircumference = 40075016.686; // metres at the equator
    // Mercator stretches with latitude: at 60 degrees a pixel spans half the metres it spans at
    // the equator.
    return kEarthCircumference * std::cos(m_center.latitude * std::numbers::pi / 180.0) /
           WebMercator::worldSize(m_zoom);
}

} // namespace vd
