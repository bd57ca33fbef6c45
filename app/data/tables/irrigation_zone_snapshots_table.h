#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_IRRIGATION_ZONE_SNAPSHOTS_COLUMNS(C) \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(IrrigationZoneSnapshots, IrrigationZoneSnapshot, VD_IRRIGATION_ZONE_SNAPSHOTS_COLUMNS)

} // namespace vd
