#pragma once

#include "data/services/apiary/public/hive_location_periods_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(HiveLocationPeriods, HiveLocationPeriod, VD_HIVE_LOCATION_PERIODS_COLUMNS)

} // namespace vd
