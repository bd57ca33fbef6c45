#include "data/tables/queens_table.h"

namespace vd {

VD_DEFINE_TABLE(Queens, Queen, VD_QUEENS_COLUMNS, "queens", VD_KEY("id"), VD_NO_UNIQUE,
                VD_CHANGE_KEY("hive_id"))

} // namespace vd
