#pragma once

#include <QPixmap>

class QWidget;

namespace vd {

// What a widget last painted, kept so that a later paint at the same size, resolution and look
// copies it: a report page paints again as it settles and scrolls, and antialiased outlines,
// curves and texts cost far more to draw than to copy.
class KeptPicture {
public:
    // A blank picture to draw into when the kept one was drawn for another size or resolution of
    // `widget`, or when its look (colours, direction, data) has changed; null while it still serves.
    QPixmap* redraw(const QWidget& widget, bool lookChanged = false);
    // Copies the kept picture onto `widget`; call from its paint event.
    void paintOn(QWidget& widget) const;
    void drop() { m_picture = QPixmap(); }

private:
    QPixmap m_picture;
};

} // namespace vd
