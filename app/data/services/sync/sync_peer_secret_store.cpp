#include "data/services/sync/sync_peer_secret_store.h"

namespace vd {

std::optional<QString> SyncPeerSecretStore::read(const QString& deviceId) {
    return m_secrets.read(keyFor(deviceId));
}

void SyncPeerSecretStore::write(const QString& deviceId, const QString& secret) {
    m_secrets.write(keyFor(deviceId), secret);
}

void SyncPeerSecretStore::remove(const QString& deviceId) {
    m_secrets.remove(keyFor(deviceId));
}

bool SyncPeerSecretStore::canWrite() {
    // The probe holds no secret; it is removed at once.
    const QString probe = QStringLiteral("sync_peer.write-check");
    try {
        m_secrets.write(probe, QStringLiteral("1"));
        m_secrets.remove(probe);
        return true;
    } catch (const SecretStoreError&) {
        return false;
    }
}

} // namespace vd
