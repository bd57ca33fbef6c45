#include "data/tables/hive_winter_configs_table.h"

namespace vd {

VD_DEFINE_TABLE(HiveWinterConfigs, HiveWinterConfig, VD_HIVE_WINTER_CONFIGS_COLUMNS, "hive_winter_configs",
                VD_KEY("id"), VD_UNIQUE(VD_KEY("hive_id", "winter_start_year")), VD_CHANGE_KEY("hive_id"))

} // namespace vd
