#include "data/tables/hive_location_periods_table.h"

namespace vd {

VD_DEFINE_TABLE(HiveLocationPeriods, HiveLocationPeriod, VD_HIVE_LOCATION_PERIODS_COLUMNS,
                "hive_location_periods", VD_KEY("id"), VD_NO_UNIQUE, VD_CHANGE_KEY("hive_id"))

} // namespace vd
