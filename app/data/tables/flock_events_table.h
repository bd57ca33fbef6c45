#pragma once

#include "data/services/animals/public/flock_events_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(FlockEvents, FlockEvent, VD_FLOCK_EVENTS_COLUMNS)

} // namespace vd
