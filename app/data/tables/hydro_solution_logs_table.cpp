#include "data/tables/hydro_solution_logs_table.h"

namespace vd {

VD_DEFINE_TABLE(HydroSolutionLogs, HydroSolutionLog, VD_HYDRO_SOLUTION_LOGS_COLUMNS, "hydro_solution_logs",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
