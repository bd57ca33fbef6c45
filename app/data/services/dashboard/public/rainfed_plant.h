#pragma once

#include "data/rows/crops_row.h"
#include "data/services/irrigation/public/deficit_state.h"

#include <QString>

namespace vd {

// A planting that no irrigation unit waters and whose week's water balance fell behind.
struct RainfedPlant {
    QString plantingId;
    Crop crop;
    QString label;
    DeficitState state;
};

} // namespace vd
