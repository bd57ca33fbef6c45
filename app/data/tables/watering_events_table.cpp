#include "data/tables/watering_events_table.h"

namespace vd {

VD_DEFINE_TABLE(WateringEvents, WateringEvent, VD_WATERING_EVENTS_COLUMNS, "watering_events", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
