#pragma once

class QWidget;

namespace vd {

// The pixel width at which to decode an image file shown `logicalWidth` wide in `context`:
// the logical width times the display's pixel ratio, clamped to 16..4096 and rounded up, so a
// thumbnail is never decoded at full size. Pass it to QImageReader::setScaledSize (keeping the
// aspect ratio). Without a widget the primary screen's ratio counts.
int decodeWidthFor(const QWidget* context, double logicalWidth);
// The same rule for a known pixel ratio.
int decodeWidthFor(double logicalWidth, double devicePixelRatio);

} // namespace vd
