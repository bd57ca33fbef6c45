#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_HIVE_LOCATION_PERIODS_COLUMNS(C) \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(HiveLocationPeriods, HiveLocationPeriod, VD_HIVE_LOCATION_PERIODS_COLUMNS)

} // namespace vd
