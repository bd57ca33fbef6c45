#include "data/tables/flock_events_table.h"

namespace vd {

VD_DEFINE_TABLE(FlockEvents, FlockEvent, VD_FLOCK_EVENTS_COLUMNS, "flock_events", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
