#pragma once

#include "data/enums.h"

#include <QColor>

namespace vd {

// The fixed palette colour of a cause of plant death, the same in both schemes (a chart's bars
// must read alike on light and dark); causes without a hue of their own take the outline colour.
QColor lossCauseColor(ArchivedReason cause);

} // namespace vd
