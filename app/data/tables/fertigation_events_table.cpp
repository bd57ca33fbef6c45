#include "data/tables/fertigation_events_table.h"

namespace vd {

VD_DEFINE_TABLE(FertigationEvents, FertigationEvent, VD_FERTIGATION_EVENTS_COLUMNS, "fertigation_events",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
