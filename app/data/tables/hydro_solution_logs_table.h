#pragma once

#include "data/services/hydroponics/public/hydro_solution_logs_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(HydroSolutionLogs, HydroSolutionLog, VD_HYDRO_SOLUTION_LOGS_COLUMNS)

} // namespace vd
