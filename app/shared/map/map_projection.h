#pragma once

#include "shared/map/geo_point.h"

#include <QPointF>
#include <QSizeF>

namespace vd {

// Where the map's camera stands: the centre point, the zoom and the size of the view. Turns
// points into view pixels and back; overlays and click handlers use it.
class MapProjection {
public:
    MapProjection() = default;
    MapProjection(const GeoPoint& center, double zoom, const QSizeF& viewSize);

    const GeoPoint& center() const { return m_center; }
    double zoom() const { return m_zoom; }
    const QSizeF& viewSize() const { return m_viewSize; }

    // The view pixel (from the view's top-left corner) of a point.
    QPointF toScreen(const GeoPoint& point) const;
    // The point under a view pixel.
    GeoPoint toGeo(const QPointF& screen) const;
    // Ground metres one view pixel spans at the centre.
    double metresPerPixel() const;

private:
    GeoPoint m_center;
    double m_zoom = 0;
    QSizeF m_viewSize;
    QPointF m_centerWorld;
};

} // namespace vd
