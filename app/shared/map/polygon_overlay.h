#pragma once

#include "shared/map/geo_point.h"
#include "shared/map/map_overlay.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

namespace vd {

class SlippyMap;

// An outline over the map: the corners joined in order (closed once there are three), filled
// lightly, each corner a round handle. With dragging on, a press within the hit radius of a
// corner takes the press and drags that corner. Adding corners by tapping is the caller's:
// connect SlippyMap::tapped and call setCorners().
class PolygonOverlay : public QObject, public MapOverlay {
    Q_OBJECT
public:
    // Adds itself to the map.
    explicit PolygonOverlay(SlippyMap* map);
    ~PolygonOverlay() override;

    void setCorners(std::vector<GeoPoint> corners);
    const std::vector<GeoPoint>& corners() const { return m_corners; }
    void setColor(const QColor& color);
    void setDraggable(bool on) { m_draggable = on; }
    void setHitRadius(double pixels) { m_hitRadius = pixels; }

    // The nearest corner within the hit radius of a view position.
    std::optional<int> cornerAt(const QPointF& viewPos, const MapProjection& projection) const;

    void paint(QPainter& painter, const MapProjection& projection) override;
    bool mousePress(const QPointF& position, const MapProjection& projection) override;
    void mouseMove(const QPointF& position, const MapProjection& projection) override;
    void mouseRelease(const QPointF& position, const MapProjection& projection) override;

Q_SIGNALS:
    // A corner was dragged to a new place (the drag's end).
    void cornerMoved(int index, const vd::GeoPoint& point);

private:
    QPointer<SlippyMap> m_map;
    std::vector<GeoPoint> m_corners;
    QColor m_color{0xFF, 0xEB, 0x3B};
    bool m_draggable = false;
    double m_hitRadius = 28;
    std::optional<int> m_dragged;
};

} // namespace vd
