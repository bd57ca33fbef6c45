#pragma once

#include "data/services/apiary/public/honey_harvests_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(HoneyHarvests, HoneyHarvest, VD_HONEY_HARVESTS_COLUMNS)

} // namespace vd
