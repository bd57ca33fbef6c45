#include "data/tables/inat_sync_state_table.h"

namespace vd {

VD_DEFINE_TABLE(InatSyncState, InatSyncStateData, VD_INAT_SYNC_STATE_COLUMNS, "inat_sync_state", VD_KEY("id"),
                VD_NO_UNIQUE)

InatSyncStateCompanion copyWith(const InatSyncStateCompanion& values, const InatSyncStateCompanion& changes) {
    VD_VALUES_COPY_WITH(VD_INAT_SYNC_STATE_COLUMNS)
}

} // namespace vd
