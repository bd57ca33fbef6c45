#include "data/tables/deleted_rows_table.h"

namespace vd {

VD_DEFINE_TABLE(DeletedRows, DeletedRow, VD_DELETED_ROWS_COLUMNS, "deleted_rows", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
