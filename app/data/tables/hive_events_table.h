#pragma once

#include "data/services/apiary/public/hive_events_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(HiveEvents, HiveEvent, VD_HIVE_EVENTS_COLUMNS)

} // namespace vd
