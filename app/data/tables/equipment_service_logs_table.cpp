#include "data/tables/equipment_service_logs_table.h"

namespace vd {

VD_DEFINE_TABLE(EquipmentServiceLogs, EquipmentServiceLog, VD_EQUIPMENT_SERVICE_LOGS_COLUMNS,
                "equipment_service_logs", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
