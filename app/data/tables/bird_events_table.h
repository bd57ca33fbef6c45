#pragma once

#include "data/services/animals/public/bird_events_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(BirdEvents, BirdEvent, VD_BIRD_EVENTS_COLUMNS)

} // namespace vd
