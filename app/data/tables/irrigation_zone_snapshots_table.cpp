#include "data/tables/irrigation_zone_snapshots_table.h"

namespace vd {

VD_DEFINE_TABLE(IrrigationZoneSnapshots, IrrigationZoneSnapshot, VD_IRRIGATION_ZONE_SNAPSHOTS_COLUMNS,
                "irrigation_zone_snapshots", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
