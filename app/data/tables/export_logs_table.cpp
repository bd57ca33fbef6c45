#include "data/tables/export_logs_table.h"

namespace vd {

VD_DEFINE_TABLE(ExportLogs, ExportLog, VD_EXPORT_LOGS_COLUMNS, "export_logs", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
