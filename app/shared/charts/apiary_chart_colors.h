#pragma once

#include "data/enums.h"

#include <QColor>

namespace vd {

// The apiary reports' fixed colours: they tell hives and winter outcomes apart, the same in either
// scheme.
// A hive's colour by its place among the hives shown (six, then again).
QColor apiaryHiveColor(int index);
QColor winterOutcomeColor(WinterOutcome outcome);

} // namespace vd
