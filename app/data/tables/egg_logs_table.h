#pragma once

#include "data/services/animals/public/egg_logs_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(EggLogs, EggLog, VD_EGG_LOGS_COLUMNS)

} // namespace vd
