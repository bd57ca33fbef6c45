#pragma once

#include "data/services/finance/public/equipment_service_logs_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(EquipmentServiceLogs, EquipmentServiceLog, VD_EQUIPMENT_SERVICE_LOGS_COLUMNS)

} // namespace vd
