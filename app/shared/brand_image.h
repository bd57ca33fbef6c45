#pragma once

#include <QColor>
#include <QPixmap>

namespace vd {

// The emblem of the program (assets/branding/emblem.svg), drawn sharp at any size.
class BrandImage {
public:
    static constexpr const char* kAssetPath = "assets/branding/emblem.svg";
    // The emblem `logicalSize` pixels square for the given device pixel ratio (the primary
    // screen's when 0); with a valid `tint`, every drawn pixel takes that colour (its own alpha
    // kept). A null pixmap when the file is missing or unreadable.
    static QPixmap pixmap(int logicalSize, const QColor& tint = {}, qreal dpr = 0);
};

} // namespace vd
