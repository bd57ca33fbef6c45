/*
 * Caches a widget's drawing in a pixmap: redraw() hands out a cleared picture once the cached one
 * no longer matches, and paintOn() copies it.
 */
#include "shared/kept_picture.h"

#include <QPainter>
#include <QWidget>

namespace vd {

QPixmap* KeptPicture::redraw(const QWidget& widget, bool lookChanged) {
    const qreal ratio = widget.devicePixelRatioF();
    if (!lookChanged && !m_picture.isNull() && m_picture.deviceIndependentSize() == QSizeF(widget.size()) &&
        m_picture.devicePixelRatio() == ratio)
        return nullptr;
    // A 200 x 100 widget at ratio 2 gets 400 x 200 pixels, still drawn in widget coordinates.
    m_picture = QPixmap(widget.size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    return &m_picture;
}

void KeptPicture::paintOn(QWidget& widget) const {
    QPainter(&widget).drawPixmap(0, 0, m_picture);
}

} // namespace vd
