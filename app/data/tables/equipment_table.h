#pragma once

#include "data/services/finance/public/equipment_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Equipment, EquipmentData, VD_EQUIPMENT_COLUMNS)

} // namespace vd
