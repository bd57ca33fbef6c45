#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per paired installation.
#define VD_SYNC_PEERS_COLUMNS(C)                                                                             \
    C(deviceId, "device_id", vd::Text, vd::NotNull, "", "", 30)                                              \
    C(deviceLabel, "device_label", vd::Text, vd::Nullable, "", "", 30)                                       \
    C(lastUrl, "last_url", vd::Text, vd::Nullable, "", "", 30)                                               \
    C(lastSyncedAt, "last_synced_at", vd::DateTime, vd::Nullable, "", "", 30)                                \
    C(pairedAt, "paired_at", vd::DateTime, vd::NotNull, VD_NOW, "", 30)

VD_DECLARE_ROW(SyncPeers, SyncPeer, VD_SYNC_PEERS_COLUMNS)

} // namespace vd
