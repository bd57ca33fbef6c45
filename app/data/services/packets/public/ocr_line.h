#pragma once

#include <QString>

namespace vd {

// One recognised line of a photo, measured in the image's pixels.
struct OcrLine {
    QString text;
    double top = 0;
    double height = 0; // bottom edge minus top edge
    double width = 0;  // right edge minus left edge
    bool operator==(const OcrLine&) const = default;
};

} // namespace vd
