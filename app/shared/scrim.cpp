#include "shared/scrim.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace vd {

namespace {
// Material's scrim: black at 32 %.
constexpr int kScrimAlpha = 82;
// The shadow: a few widening rings of faint black, the panel's elevation without a compositor.
constexpr int kShadowRings = 6;
constexpr int kShadowRingAlpha = 9;
} // namespace

Scrim::Scrim(QWidget* host, QWidget* panel)
    : QWidget(host)
    , m_panel(panel) {
    setObjectName(QStringLiteral("scrim"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(host->rect());
    host->installEventFilter(this);
    if (panel)
        panel->installEventFilter(this);
}

void Scrim::setPanelShape(int radius, bool squareBottom) {
    m_radius = radius;
    m_squareBottom = squareBottom;
    update();
}

bool Scrim::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    if (watched == m_panel && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        update();
    return QWidget::eventFilter(watched, event);
}

void Scrim::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, kScrimAlpha));
    if (!m_panel || !m_panel->isVisible())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF panel = QRectF(m_panel->geometry());
    for (int i = kShadowRings; i >= 1; --i) {
        // Offset downwards a little, as a light from above would cast it.
        const QRectF ring = panel.adjusted(-i, -i + 2, i, i + 2);
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(ring, m_radius + i, m_radius + i);
        if (m_squareBottom)
            path.addRect(ring.adjusted(0, ring.height() / 2, 0, 0));
        p.setBrush(QColor(0, 0, 0, kShadowRingAlpha));
        p.drawPath(path);
    }
}

void Scrim::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Scrim::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT dismissRequested();
    m_pressed = false;
}

void Scrim::wheelEvent(QWheelEvent* event) {
    event->accept();
}

} // namespace vd
