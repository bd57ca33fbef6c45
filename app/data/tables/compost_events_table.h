#pragma once

#include "data/services/compost/public/compost_events_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(CompostEvents, CompostEvent, VD_COMPOST_EVENTS_COLUMNS)

} // namespace vd
