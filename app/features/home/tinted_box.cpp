#include "features/home/tinted_box.h"

#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QPainter>

namespace vd {

TintedBox::TintedBox(QWidget* parent, double fillAlpha, double borderAlpha, int cornerRadius)
    : QFrame(parent)
    , m_fillAlpha(fillAlpha)
    , m_borderAlpha(borderAlpha)
    , m_radius(cornerRadius) {
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    m_row->setSpacing(spacing::s);
}

void TintedBox::setTint(const QColor& color) {
    m_tint = color;
    update();
}

void TintedBox::paintEvent(QPaintEvent*) {
    if (!m_tint.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(withAlpha(m_tint, m_fillAlpha));
    if (m_borderAlpha > 0)
        painter.setPen(QPen(withAlpha(m_tint, m_borderAlpha), 1));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

} // namespace vd
