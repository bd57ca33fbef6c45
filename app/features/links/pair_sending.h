#pragma once

#include "data/services/sync/public/pair_link.h"
#include "data/services/sync/public/transfer_result.h"
#include "features/links/pair_confirmation_dialog.h"

#include <QFuture>

namespace vd {

// What a pairing link sends through the sync façade of the current scope: the keys to a one-shot
// key receiver, or "a copy of your data" as a pairing with the waiting device (which then syncs
// both ways). Fills LinkRoutes::sendToPair at load time.
QFuture<TransferResult> sendToPairThroughSync(PairAction action, const ParsedPair& pair);

} // namespace vd
