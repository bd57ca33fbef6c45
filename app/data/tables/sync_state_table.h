#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// This installation's device identity: one row, id "singleton".
#define VD_SYNC_STATE_COLUMNS(C)                                                                             \
    C(id, "id", vd::Text, vd::NotNull, "", "", 29)                                                           \
    C(deviceId, "device_id", vd::Text, vd::NotNull, "", "", 29)                                              \
    C(deviceLabel, "device_label", vd::Text, vd::Nullable, "", "", 29)                                       \
    C(lastSyncedAt, "last_synced_at", vd::DateTime, vd::Nullable, "", "", 29)                                \
    C(driveFolderId, "drive_folder_id", vd::Text, vd::Nullable, "", "", 29)                                  \
    C(lastError, "last_error", vd::Text, vd::Nullable, "", "", 29)

VD_DECLARE_ROW(SyncState, SyncStateData, VD_SYNC_STATE_COLUMNS)
VD_DECLARE_TABLE(SyncState, SyncStateData, VD_SYNC_STATE_COLUMNS)

} // namespace vd
