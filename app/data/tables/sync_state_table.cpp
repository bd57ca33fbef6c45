#include "data/tables/sync_state_table.h"

namespace vd {

VD_DEFINE_TABLE(SyncState, SyncStateData, VD_SYNC_STATE_COLUMNS, "sync_state", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
