#pragma once

#include "data/enums.h"

#include <QStringList>
#include <optional>

class QWidget;

namespace vd {

class GardenDatabase;

// Before a crop goes into plots: for each plot still resting from the crop's family, asks
// whether to assign anyway. False as soon as one is declined, or when the view is gone.
bool confirmRotationAssignment(QWidget* context, GardenDatabase& db,
                               const std::optional<RotationFamily>& family, const QStringList& plotIds);

} // namespace vd
