#pragma once

#include "data/api/result.h"
#include "data/services/sync/public/pair_link.h"
#include "data/services/sync/public/sync_apply_report.h"
#include "data/services/sync/public/sync_collection.h"
#include "data/services/sync/public/sync_delta.h"
#include "data/services/sync/public/sync_issue_entry.h"
#include "data/services/sync/public/sync_peers_row.h"
#include "data/services/sync/public/transfer_result.h"

#include <QDateTime>
#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
class LanListenerThread;
class LanReceiverHandle;
class LanSyncListenerManager;
class PairingConsent;
template <class T> class QueryStream;

// How one pairing or one exchange with a device ended.
struct LanSyncOutcome {
    TransferResult result = TransferResult::networkError;
    std::optional<QString> error;       // why applying failed
    std::vector<SyncRowFailure> issues; // rows of the other device that did not apply here
    int peerRowFailureCount = 0;        // rows of this device that did not apply there
};

struct PeerSyncOutcome {
    QString deviceId;
    LanSyncOutcome outcome;
    bool hadUrl = false;     // the row knew an address before the pass
    bool discovered = false; // DNS-SD found the device in this pass
};

// Device sync: the deltas traded with a paired installation, and the log of rows that did not
// apply. A delta of another schema version is refused with the message to show.
class SyncApi {
public:
    explicit SyncApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<SyncCollection>>
    collectSince(QDateTime since, std::optional<QStringList> wantPhotoIds = std::nullopt) const;
    QFuture<Result<SyncApplyReport>> applyDelta(SyncDelta delta) const;
    QFuture<Result<std::vector<SyncIssueEntry>>> recentIssues() const;
    QFuture<Result<void>> clearIssues() const;

    // The paired devices, refreshed whenever a pairing, an exchange or an unpairing writes.
    std::shared_ptr<QueryStream<std::vector<SyncPeer>>> watchPeers() const;
    // Forgets the device: its row and its secret.
    QFuture<Result<void>> unpair(QString deviceId) const;
    // Pairs with the device a pairing link or the manual entry names (only a local address is
    // dialled); `listenerPort` is this device's running listener, if any. On a worker: the
    // other side may take two minutes to answer.
    QFuture<Result<LanSyncOutcome>> pair(ParsedPair target, std::optional<int> listenerPort) const;
    // "Sync now": every paired device, found again by DNS-SD where its last address fails.
    QFuture<Result<std::vector<PeerSyncOutcome>>> syncAll(std::optional<int> listenerPort) const;

    // One-shot key transfer without pairing. The receiver lives on the calling thread (the UI) for
    // a minute or until one transfer; its failure to bind is the failure. The sender dials only a
    // local-network address, on a worker.
    Result<std::shared_ptr<LanReceiverHandle>> receiveKeys() const;
    QFuture<Result<LanSyncOutcome>> sendKeys(ParsedPair target) const;

    // The owner of this program's sync listener, which serves on a worker thread of its own;
    // `consent` asks the user about each device that wants to pair. Made once per program run.
    std::unique_ptr<LanSyncListenerManager>
    makeListenerManager(std::shared_ptr<PairingConsent> consent) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
