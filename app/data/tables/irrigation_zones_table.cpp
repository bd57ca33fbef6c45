#include "data/tables/irrigation_zones_table.h"

namespace vd {

VD_DEFINE_TABLE(IrrigationZones, IrrigationZone, VD_IRRIGATION_ZONES_COLUMNS, "irrigation_zones",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
