#include "data/tables/zones_table.h"

namespace vd {

VD_DEFINE_TABLE(Zones, Zone, VD_ZONES_COLUMNS, "zones", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
