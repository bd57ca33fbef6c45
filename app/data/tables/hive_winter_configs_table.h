#pragma once

#include "data/services/apiary/public/hive_winter_configs_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(HiveWinterConfigs, HiveWinterConfig, VD_HIVE_WINTER_CONFIGS_COLUMNS)

} // namespace vd
