#include "data/services/sync/public/sync_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/services/sync/lan_listener_thread.h"
#include "data/services/sync/lan_sync_service.h"
#include "data/services/sync/lan_transfer_receiver.h"
#include "data/services/sync/lan_transfer_sender.h"
#include "data/services/sync/public/lan_sync_listener_manager.h"
#include "data/services/sync/sync_exception.h"
#include "data/services/sync/sync_issue_log.h"
#include "data/services/sync/sync_peer_secret_store.h"
#include "data/services/sync/sync_service.h"
#include "data/stream/query_stream.h"
#include "platform/dns_sd_plugin.h"
#include "platform/platform.h"
#include "platform/preferences.h"

namespace vd {

SyncApi::SyncApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<SyncCollection>> SyncApi::collectSince(QDateTime since,
                                                      std::optional<QStringList> wantPhotoIds) const {
    return onData([db = m_db, since, wantPhotoIds = std::move(wantPhotoIds)] {
        return SyncService(*db).collectSince(since, wantPhotoIds);
    });
}

QFuture<Result<SyncApplyReport>> SyncApi::applyDelta(SyncDelta delta) const {
    return onData([db = m_db, delta = std::move(delta)]() -> Result<SyncApplyReport> {
        try {
            return SyncService(*db).applyDelta(delta);
        } catch (const SyncException& error) {
            return Failure::refused(error.message());
        }
    });
}

QFuture<Result<std::vector<SyncIssueEntry>>> SyncApi::recentIssues() const {
    return onData([] { return SyncIssueLog::recent(); });
}

QFuture<Result<void>> SyncApi::clearIssues() const {
    return onData([] { SyncIssueLog::clear(); });
}

namespace {

// The client side needs no consent: it is the user's own action.
LanSyncDeps syncApiLanDeps(GardenDatabase& db) {
    return LanSyncDeps{&db, ProtectedSecrets(), Platform::get<Preferences>(), nullptr,
                       Platform::get<DnsSdPlugin>()};
}

LanSyncOutcome syncApiOutcome(TransferResult result, const LanSyncService& service) {
    return {result, service.lastError, service.lastIssues, service.peerRowFailureCount};
}

std::vector<SyncPeer> syncApiPeers(GardenDatabase& db) {
    std::vector<SyncPeer> peers;
    for (const auto& row :
         db.select(QStringLiteral("SELECT * FROM sync_peers ORDER BY paired_at, device_id")))
        peers.push_back(SyncPeer::fromResult(row));
    return peers;
}

} // namespace

std::shared_ptr<QueryStream<std::vector<SyncPeer>>> SyncApi::watchPeers() const {
    return m_db->watch<std::vector<SyncPeer>>({QStringLiteral("sync_peers")},
                                              [db = m_db] { return syncApiPeers(*db); });
}

QFuture<Result<void>> SyncApi::unpair(QString deviceId) const {
    return onData([db = m_db, deviceId] {
        // The secret first: a row without a secret only fails to sync, a secret without a row lingers.
        SyncPeerSecretStore(ProtectedSecrets()).remove(deviceId);
        db->execute(QStringLiteral("DELETE FROM sync_peers WHERE device_id = ?"), {deviceId},
                    {TableUpdate{QStringLiteral("sync_peers"), UpdateKind::delete_}});
    });
}

QFuture<Result<LanSyncOutcome>> SyncApi::pair(ParsedPair target, std::optional<int> listenerPort) const {
    return onWorker([db = m_db, target, listenerPort] {
        LanSyncService service(syncApiLanDeps(*db));
        const TransferResult result = service.pair(target.code, target.ip, target.port, listenerPort);
        return syncApiOutcome(result, service);
    });
}

QFuture<Result<std::vector<PeerSyncOutcome>>> SyncApi::syncAll(std::optional<int> listenerPort) const {
    return onWorker([db = m_db, listenerPort] {
        std::vector<PeerSyncOutcome> out;
        const auto peers = syncApiPeers(*db);
        if (peers.empty())
            return out;
        const auto found = LanSyncService(syncApiLanDeps(*db)).discoverPeers();
        for (const SyncPeer& peer : peers) {
            std::optional<DiscoveredPeer> seen;
            for (const auto& d : found)
                if (d.peer.deviceId == peer.deviceId)
                    seen = d;
            LanSyncService service(syncApiLanDeps(*db));
            const TransferResult result = service.syncAfterDiscovery(peer, seen, listenerPort);
            out.push_back({peer.deviceId, syncApiOutcome(result, service),
                           peer.lastUrl && !peer.lastUrl->isEmpty(), seen.has_value()});
        }
        return out;
    });
}

Result<std::shared_ptr<LanReceiverHandle>> SyncApi::receiveKeys() const {
    return caughtFailure(
        [] { return std::shared_ptr<LanReceiverHandle>(KeyTransferReceiver(ProtectedSecrets()).start()); });
}

QFuture<Result<LanSyncOutcome>> SyncApi::sendKeys(ParsedPair target) const {
    return onWorker([target] {
        KeyTransferSender sender{ProtectedSecrets()};
        const TransferResult result = sender.send(target.code, target.ip, target.port);
        return LanSyncOutcome{result, sender.lastError, {}, 0};
    });
}

std::unique_ptr<LanSyncListenerManager>
SyncApi::makeListenerManager(std::shared_ptr<PairingConsent> consent) const {
    auto worker = std::make_shared<LanListenerThread>();
    auto starter = [db = m_db, worker, consent](std::function<void(const QString&)> onPaired,
                                                std::function<void()> onChanged) {
        LanSyncDeps deps = syncApiLanDeps(*db);
        deps.consent = consent;
        return worker->start(std::move(deps), std::move(onPaired), std::move(onChanged));
    };
    return std::make_unique<LanSyncListenerManager>(std::move(starter), Platform::get<Preferences>());
}

} // namespace vd
