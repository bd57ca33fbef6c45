#include "data/tables/sync_peers_table.h"

namespace vd {

VD_DEFINE_TABLE(SyncPeers, SyncPeer, VD_SYNC_PEERS_COLUMNS, "sync_peers", VD_KEY("device_id"), VD_NO_UNIQUE)

} // namespace vd
