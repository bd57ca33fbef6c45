#include "data/tables/hive_inspections_table.h"

namespace vd {

VD_DEFINE_TABLE(HiveInspections, HiveInspection, VD_HIVE_INSPECTIONS_COLUMNS, "hive_inspections",
                VD_KEY("id"), VD_NO_UNIQUE, VD_CHANGE_KEY("hive_id"))

} // namespace vd
