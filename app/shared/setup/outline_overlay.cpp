#include "shared/setup/outline_overlay.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

namespace vd {

namespace {
constexpr double kMarkerSize = 24;
constexpr double kMarkerRing = 3;

QPointF onScreen(const OutlineCorner& c, const MapProjection& projection) {
    return projection.toScreen(GeoPoint{c.latitude, c.longitude});
}
} // namespace

std::optional<int> OutlineOverlay::findVertexNearPixel(const std::vector<OutlineCorner>& corners,
                                                       const QPointF& viewPos,
                                                       const MapProjection& projection) {
    std::optional<int> best;
    double bestDistance = kHitRadius;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double distance = QLineF(onScreen(corners[i], projection), viewPos).length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void OutlineOverlay::paint(QPainter& painter, const MapProjection& projection) {
    if (m_corners.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF shape;
    for (const OutlineCorner& c : m_corners)
        shape << onScreen(c, projection);
    if (shape.size() >= 3) {
        QColor fill = m_color;
        fill.setAlphaF(0.25f);
        painter.setPen(QPen(m_color, 2));
        painter.setBrush(fill);
        painter.drawPolygon(shape);
    }
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    for (int i = 0; i < shape.size(); ++i) {
        const QRectF disc(shape[i].x() - kMarkerSize / 2, shape[i].y() - kMarkerSize / 2, kMarkerSize,
                          kMarkerSize);
        painter.setPen(QPen(m_color, kMarkerRing));
        painter.setBrush(Qt::white);
        painter.drawEllipse(
            disc.adjusted(kMarkerRing / 2, kMarkerRing / 2, -kMarkerRing / 2, -kMarkerRing / 2));
        painter.setPen(Qt::black);
        painter.drawText(disc, Qt::AlignCenter, QString::number(i + 1));
    }
    painter.restore();
}

} // namespace vd
