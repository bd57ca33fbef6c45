#include "shared/image_decode.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace vd {

int decodeWidthFor(double logicalWidth, double devicePixelRatio) {
    const double physical = std::clamp(logicalWidth * devicePixelRatio, 16.0, 4096.0);
    // A product such as 90 x 1.5 may land a hair above its whole number; that is no half pixel.
    return static_cast<int>(std::ceil(physical - 1e-9));
}

int decodeWidthFor(const QWidget* context, double logicalWidth) {
    double ratio = 1.0;
    if (context)
        ratio = context->devicePixelRatioF();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        ratio = screen->devicePixelRatio();
    return decodeWidthFor(logicalWidth, ratio);
}

} // namespace vd
