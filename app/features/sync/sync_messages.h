#pragma once

#include "data/services/sync/public/sync_api.h"
#include "data/services/sync/public/transfer_result.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class AppLocalizations;

// A snack bar's worth of news about a pairing or a sync pass.
struct SyncMessage {
    QString text;
    int durationMs = 4000;
    bool offerIssues = false; // carries the "Sync issues" action
};

// How one pairing ended, as the user reads it.
SyncMessage pairResultMessage(const AppLocalizations& t, const LanSyncOutcome& outcome);

// One line over a whole pass: "2 synced · 1 not reachable (other device offline?)", or
// "Nothing to sync.".
SyncMessage syncPassMessage(const AppLocalizations& t, const std::vector<PeerSyncOutcome>& outcomes);

// Whether another attempt may reach the device (it was not there, or the network failed).
inline bool worthRetrying(TransferResult result) {
    return result == TransferResult::networkError || result == TransferResult::peerNotListening;
}

} // namespace vd

namespace vd {

// How a one-shot transfer ended, as the user reads it.
QString transferResultText(const AppLocalizations& t, TransferResult result);

} // namespace vd
