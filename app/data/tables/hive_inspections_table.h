#pragma once

#include "data/services/apiary/public/hive_inspections_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(HiveInspections, HiveInspection, VD_HIVE_INSPECTIONS_COLUMNS)

} // namespace vd
