/*
 * Draws a three-quarter arc whose start moves 6 degrees per 16 ms tick, so a turn takes about a
 * second.
 */
#include "shared/progress_ring.h"

#include <QPainter>

namespace vd {

ProgressRing::ProgressRing(QWidget* parent, int diameter, qreal strokeWidth)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_stroke(strokeWidth) {
    setFixedSize(diameter, diameter);
    startTimer(16);
}

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), m_stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // Half the stroke lies outside the arc's path; the extra 0.5 leaves room for the smoothed
    // edge.
    const qreal inset = m_stroke / 2 + 0.5;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // QPainter counts sixteenths of a degree counter-clockwise, so the minus sign makes the ring
    // turn clockwise.
    p.drawArc(r, -m_angle * 16, 270 * 16);
}

void ProgressRing::timerEvent(QTimerEvent*) {
    m_angle = (m_angle + 6) % 360;
    update();
}

} // namespace vd
