#include "data/tables/compost_events_table.h"

namespace vd {

VD_DEFINE_TABLE(CompostEvents, CompostEvent, VD_COMPOST_EVENTS_COLUMNS, "compost_events", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
