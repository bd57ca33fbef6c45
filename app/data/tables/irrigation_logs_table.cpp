#include "data/tables/irrigation_logs_table.h"

namespace vd {

VD_DEFINE_TABLE(IrrigationLogs, IrrigationLog, VD_IRRIGATION_LOGS_COLUMNS, "irrigation_logs", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
