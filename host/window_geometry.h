#pragma once

#include <QRect>

// Where the main window opens: 1280 x 800 logical pixels (96 DPI) scaled to `dpi` and truncated,
// never larger than `available` and centred in it. Without a window manager nothing else moves a
// window that would run past the screen's edges.
QRect hostWindowGeometry(const QRect& available, double dpi);
