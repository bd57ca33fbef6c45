#pragma once

#include "data/services/irrigation/public/irrigation_zones_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(IrrigationZones, IrrigationZone, VD_IRRIGATION_ZONES_COLUMNS)

} // namespace vd
