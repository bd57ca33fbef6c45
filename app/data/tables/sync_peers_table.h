#pragma once

#include "data/services/sync/public/sync_peers_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(SyncPeers, SyncPeer, VD_SYNC_PEERS_COLUMNS)

} // namespace vd
