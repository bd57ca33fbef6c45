#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_PLANTING_ZONES_COLUMNS(C) \
    C(plantingId, "planting_id", vd::Text, vd::NotNull, "", "", 1) \
    C(zoneId, "zone_id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(PlantingZones, PlantingZone, VD_PLANTING_ZONES_COLUMNS)

} // namespace vd
