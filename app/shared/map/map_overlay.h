#pragma once

#include "shared/map/map_projection.h"

#include <QPointF>

class QPainter;

namespace vd {

// Something a caller draws over the map's imagery (a polygon, markers, a track) and, if it likes,
// the mouse presses it takes for itself (dragging a corner). Positions are view pixels; the
// projection turns them into points and back. Call SlippyMap::update() after changing what it
// draws.
class MapOverlay {
public:
    virtual ~MapOverlay() = default;
    virtual void paint(QPainter& painter, const MapProjection& projection) = 0;
    // True takes the press: the following moves and the release come here, and the map neither
    // pans nor reports a tap.
    virtual bool mousePress(const QPointF& position, const MapProjection& projection) {
        (void)position;
        (void)projection;
        return false;
    }
    virtual void mouseMove(const QPointF& position, const MapProjection& projection) {
        (void)position;
        (void)projection;
    }
    virtual void mouseRelease(const QPointF& position, const MapProjection& projection) {
        (void)position;
        (void)projection;
    }
};

} // namespace vd
