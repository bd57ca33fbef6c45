#include "data/tables/bird_events_table.h"

namespace vd {

VD_DEFINE_TABLE(BirdEvents, BirdEvent, VD_BIRD_EVENTS_COLUMNS, "bird_events", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
