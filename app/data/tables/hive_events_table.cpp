#include "data/tables/hive_events_table.h"

namespace vd {

VD_DEFINE_TABLE(HiveEvents, HiveEvent, VD_HIVE_EVENTS_COLUMNS, "hive_events", VD_KEY("id"), VD_NO_UNIQUE,
                VD_CHANGE_KEY("hive_id"))

} // namespace vd
