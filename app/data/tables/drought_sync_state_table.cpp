#include "data/tables/drought_sync_state_table.h"

namespace vd {

VD_DEFINE_TABLE(DroughtSyncState, DroughtSyncStateData, VD_DROUGHT_SYNC_STATE_COLUMNS, "drought_sync_state",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
