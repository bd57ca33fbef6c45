#pragma once

#include "data/services/irrigation/public/deficit_state.h"
#include "data/tables/crops_table.h"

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
