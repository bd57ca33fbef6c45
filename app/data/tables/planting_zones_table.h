#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// Links a planting to one more plot it stands in.
#define VD_PLANTING_ZONES_COLUMNS(C)                                                                         \
    C(plantingId, "planting_id", vd::Text, vd::NotNull, "", "REFERENCES plantings (id) ON DELETE CASCADE",   \
      24)                                                                                                    \
    C(zoneId, "zone_id", vd::Text, vd::NotNull, "", "REFERENCES zones (id) ON DELETE CASCADE", 24)           \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 24)

VD_DECLARE_ROW(PlantingZones, PlantingZone, VD_PLANTING_ZONES_COLUMNS)
VD_DECLARE_TABLE(PlantingZones, PlantingZone, VD_PLANTING_ZONES_COLUMNS)

} // namespace vd
