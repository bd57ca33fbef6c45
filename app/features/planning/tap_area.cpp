#include "features/planning/tap_area.h"

#include <QMouseEvent>

namespace vd {

TapArea::TapArea(std::function<void()> tap, QWidget* parent, const QColor& fill, qreal radius)
    : RoundedBox(fill, radius, parent)
    , m_tap(std::move(tap)) {
    if (m_tap)
        setCursor(Qt::PointingHandCursor);
}

void TapArea::mouseReleaseEvent(QMouseEvent* event) {
    // Released outside the area is a cancelled tap.
    if (m_tap && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        m_tap();
}

} // namespace vd
