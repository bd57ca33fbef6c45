#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_PLANTING_LOSS_EVENTS_COLUMNS(C) \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(PlantingLossEvents, PlantingLossEvent, VD_PLANTING_LOSS_EVENTS_COLUMNS)

} // namespace vd
