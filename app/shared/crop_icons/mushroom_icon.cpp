#include "shared/crop_icons/mushroom_icon.h"

#include "shared/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace vd {

MushroomIcon::MushroomIcon(QColor color, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color)) {
    setObjectName(QStringLiteral("mushroomIcon"));
    setFixedSize(24, 24);
}

QColor MushroomIcon::paintColor() const {
    if (m_color.isValid())
        return m_color;
    const QColor surrounding = palette().color(QPalette::WindowText);
    return surrounding.isValid() ? surrounding : activeColorScheme().onSurface;
}

void MushroomIcon::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void MushroomIcon::paintMushroom(QPainter& painter, const QRectF& area, const QColor& color) {
    const qreal w = area.width(), h = area.height();
    const auto at = [&](qreal fx, qreal fy) { return QPointF(area.left() + fx * w, area.top() + fy * h); };
    QPainterPath cap;
    cap.moveTo(at(0.10, 0.52));
    cap.cubicTo(at(0.10, 0.18), at(0.90, 0.18), at(0.90, 0.52));
    cap.closeSubpath();
    QPainterPath stem;
    stem.moveTo(at(0.40, 0.52));
    stem.lineTo(at(0.60, 0.52));
    stem.lineTo(at(0.565, 0.86));
    stem.quadTo(at(0.50, 0.93), at(0.435, 0.86));
    stem.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(cap, color);
    painter.fillPath(stem, color);
    painter.restore();
}

void MushroomIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintMushroom(p, QRectF(rect()), paintColor());
}

} // namespace vd
