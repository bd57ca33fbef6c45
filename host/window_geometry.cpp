#include "window_geometry.h"

QRect hostWindowGeometry(const QRect& available, double dpi) {
    const double scale = dpi > 0 ? dpi / 96.0 : 1.0;
    const QSize wanted(static_cast<int>(1280 * scale), static_cast<int>(800 * scale));
    const QSize size = wanted.boundedTo(available.size());
    return QRect(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2, size.width(), size.height());
}
