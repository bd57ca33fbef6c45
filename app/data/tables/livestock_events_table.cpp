#include "data/tables/livestock_events_table.h"

namespace vd {

VD_DEFINE_TABLE(LivestockEvents, LivestockEvent, VD_LIVESTOCK_EVENTS_COLUMNS, "livestock_events",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
