#pragma once

#include "data/rows/planting_loss_events_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(PlantingLossEvents, PlantingLossEvent, VD_PLANTING_LOSS_EVENTS_COLUMNS)

} // namespace vd
