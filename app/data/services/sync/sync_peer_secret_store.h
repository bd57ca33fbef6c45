#pragma once

#include "platform/protected_secrets.h"

#include <optional>

namespace vd {

// One secret per paired device (base64 of 32 random bytes) under "sync_peer.<id>.secret" in the
// protected store for secrets, never anywhere in the clear. Calls throw SecretStoreError when the
// store cannot answer; no text thrown holds a secret.
class SyncPeerSecretStore {
public:
    explicit SyncPeerSecretStore(ProtectedSecrets secrets)
        : m_secrets(std::move(secrets)) {}

    std::optional<QString> read(const QString& deviceId);
    void write(const QString& deviceId, const QString& secret);
    void remove(const QString& deviceId);
    // Whether a secret could be stored now: checked before a pairing sends or accepts anything,
    // so that neither side ends up paired with the other unable to keep the secret.
    bool canWrite();

    static QString keyFor(const QString& deviceId) {
        return QStringLiteral("sync_peer.") + deviceId + QStringLiteral(".secret");
    }

private:
    ProtectedSecrets m_secrets;
};

} // namespace vd
