/*
 * Draws an outline with round handles on a map and lets the user drag its corners. The map calls
 * paint() and the mouse methods; a press that hits a corner stores its index, moves rewrite that
 * corner in place, and the release clears the index and reports the result through cornerMoved.
 * Corners are kept as points on the earth, so they are projected anew for each paint and hit test.
 */
#include "shared/map/polygon_overlay.h"

#include "shared/map/slippy_map.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

namespace vd {

namespace {
constexpr double kHandleRadius = 7;
}

PolygonOverlay::PolygonOverlay(SlippyMap* map)
    : QObject(map)
    , m_map(map) {
    // Without a map the overlay still holds its corners, but nothing paints it.
    if (!map)
        return;
    map->addOverlay(this);
    // A map deletes its children after its own members are gone (the guard still points to it
    // then): from its destroyed() on it must not be called.
    connect(map, &QObject::destroyed, this, [this] { m_map = nullptr; });
}

PolygonOverlay::~PolygonOverlay() {
    // The map keeps a plain pointer to the overlay, so it has to be taken out before the overlay
    // is gone.
    if (m_map)
        m_map->removeOverlay(this);
}

void PolygonOverlay::setCorners(std::vector<GeoPoint> corners) {
    m_corners = std::move(corners);
    // The old index may not fit the new list, so a running drag ends here; the moves that still
    // follow are ignored.
    m_dragged.reset();
    if (m_map)
        m_map->update();
}

void PolygonOverlay::setColor(const QColor& color) {
    m_color = color;
    if (m_map)
        m_map->update();
}

std::optional<int> PolygonOverlay::cornerAt(const QPointF& viewPos, const MapProjection& projection) const {
    std::optional<int> best;
    double bestDistance = m_hitRadius;
    for (int i = 0; i < static_cast<int>(m_corners.size()); ++i) {
        const double d =
            QLineF(projection.toScreen(m_corners[static_cast<std::size_t>(i)]), viewPos).length();
        // Starting at the hit radius makes it the upper limit. Because equal distances count too,
        // the later of two coinciding corners wins, which is the one whose handle is painted on
        // top.
        if (d <= bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void PolygonOverlay::paint(QPainter& painter, const MapProjection& projection) {
    if (m_corners.empty())
        return;
    QPolygonF shape;
    for (const GeoPoint& corner : m_corners)
        shape << projection.toScreen(corner);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_color;
    fill.setAlphaF(0.25f);
    painter.setPen(QPen(m_color, 2.5));
    // Two corners give a plain line, and a single one shows just its handle.
    if (shape.size() >= 3) {
        painter.setBrush(fill);
        painter.drawPolygon(shape);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(shape);
    }
    painter.setPen(QPen(m_color, 2.5));
    painter.setBrush(Qt::white);
    for (const QPointF& p : shape)
        painter.drawEllipse(p, kHandleRadius, kHandleRadius);
}

bool PolygonOverlay::mousePress(const QPointF& position, const MapProjection& projection) {
    if (!m_draggable)
        return false;
    // A press that misses the corners returns false, which leaves it to the map as a pan or tap.
    m_dragged = cornerAt(position, projection);
    return m_dragged.has_value();
}

void PolygonOverlay::mouseMove(const QPointF& position, const MapProjection& projection) {
    if (!m_dragged || *m_dragged >= static_cast<int>(m_corners.size()))
        return;
    m_corners[static_cast<std::size_t>(*m_dragged)] = projection.toGeo(position);
    if (m_map)
        m_map->update();
}

void PolygonOverlay::mouseRelease(const QPointF& position, const MapProjection& projection) {
    if (!m_dragged || *m_dragged >= static_cast<int>(m_corners.size()))
        return;
    const int index = *m_dragged;
    // The index is cleared before the signal, so a slot finds no drag in progress.
    m_dragged.reset();
    m_corners[static_cast<std::size_t>(index)] = projection.toGeo(position);
    if (m_map)
        m_map->update();
    Q_EMIT cornerMoved(index, m_corners[static_cast<std::size_t>(index)]);
}

} // namespace vd
