#pragma once

#include "data/services/animals/public/livestock_events_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(LivestockEvents, LivestockEvent, VD_LIVESTOCK_EVENTS_COLUMNS)

} // namespace vd
