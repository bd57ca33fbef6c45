#pragma once

#include "data/rows/zones_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Zones, Zone, VD_ZONES_COLUMNS)

} // namespace vd
