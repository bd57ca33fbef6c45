#pragma once

// Colour scales that turn hive scores and mite counts into severity colours of the scheme.
// Usage: BarStripChart(series, [](int v) { return varroaColor(v, threshold); }, 120, 10)

#include "shared/theme.h"

#include <QColor>
#include <functional>

namespace vd {

// Given a value of a series, the colour to draw it in.
using ValueColor = std::function<QColor(int value)>;

// 1 calm … 5 hot (clamped): primary, primary at 75 %, secondary, tertiary, error.
QColor temperamentColor(int value, const ColorScheme& scheme = activeColorScheme());
// 1 spotty … 5 solid (clamped): error, tertiary, secondary, primary at 75 %, primary.
QColor broodPatternColor(int value, const ColorScheme& scheme = activeColorScheme());
// A mite count against the alert threshold: none counted outline-variant, at or above the
// threshold error, one below it tertiary, further below primary.
QColor varroaColor(int count, int threshold, const ColorScheme& scheme = activeColorScheme());

} // namespace vd
