#include "shared/rounded_box.h"

#include "shared/theme.h"

#include <QPainter>

namespace vd {

RoundedBox::RoundedBox(const QColor& fill, qreal radius, QWidget* parent)
    : QFrame(parent)
    , m_fill(fill)
    , m_radius(radius) {}

void RoundedBox::setFill(const QColor& fill) {
    m_fill = fill;
    update();
}

void RoundedBox::setOutline(const QColor& colour, qreal width) {
    m_outline = colour;
    m_outlineWidth = width;
    update();
}

void RoundedBox::setPill(bool pill) {
    m_pill = pill;
    update();
}

void RoundedBox::setTint(const QColor& color, double fillAlpha, double outlineAlpha) {
    m_fill = withAlpha(color, fillAlpha);
    m_outline = withAlpha(color, outlineAlpha);
    m_outlineWidth = outlineAlpha > 0 ? 1 : 0;
    update();
}

void RoundedBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = m_outlineWidth / 2;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = m_pill ? r.height() / 2 : m_radius;
    p.setBrush(m_fill.isValid() ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    p.setPen(m_outlineWidth > 0 ? QPen(m_outline, m_outlineWidth) : QPen(Qt::NoPen));
    p.drawRoundedRect(r, radius, radius);
}

} // namespace vd
