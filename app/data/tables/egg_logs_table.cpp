#include "data/tables/egg_logs_table.h"

namespace vd {

VD_DEFINE_TABLE(EggLogs, EggLog, VD_EGG_LOGS_COLUMNS, "egg_logs", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
