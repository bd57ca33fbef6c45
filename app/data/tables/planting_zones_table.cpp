#include "data/tables/planting_zones_table.h"

namespace vd {

VD_DEFINE_TABLE(PlantingZones, PlantingZone, VD_PLANTING_ZONES_COLUMNS, "planting_zones",
                VD_KEY("planting_id", "zone_id"), VD_NO_UNIQUE)

} // namespace vd
