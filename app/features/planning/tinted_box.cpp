/*
 * Paints the whole widget as one antialiased rounded rectangle, without a pen, so the fill colour
 * alone forms the shape and the corners stay unpainted.
 */
#include "features/planning/tinted_box.h"

#include "shared/ui_metrics.h"

#include <QPainter>

namespace vd {

TintedBox::TintedBox(const QColor& fill, QWidget* parent)
    : QFrame(parent)
    , m_fill(fill) {}

void TintedBox::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(rect(), radius::medium, radius::medium);
}

} // namespace vd
