#pragma once

#include "data/enums.h"

#include <QString>

namespace vd {

// The words every screen names watering methods, soils and mulches with, in the interface
// language (the first-run wizard, the add-location screen and the plant screens alike).
QString irrigationTypeLabel(IrrigationType type);
QString soilTypeLabel(SoilType soil);
QString mulchTypeLabel(MulchType mulch);

} // namespace vd
