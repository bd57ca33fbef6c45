#pragma once

#include "data/services/sync/public/transfer_result.h"
#include "platform/protected_secrets.h"

#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

namespace vd {

// Sends one sealed payload to a one-shot receiver: the handshake's salt and the typed code make
// the key. Only a local-network address is dialled; a refused connection is a network error.
// Blocks the calling thread (a worker) in a local event loop.
class LanTransferSender {
public:
    static constexpr int kWaitMs = 300'000;
    using Payload = std::function<nlohmann::ordered_json()>;

    // sent, badCode, applyFailed (the receiver's reason in `lastError`) or networkError.
    TransferResult send(const Payload& payload, const QString& code, const QString& host, int port);

    std::optional<QString> lastError;
};

// Sends the user's keys for outside services: {"keys": {provider name: trimmed key}}.
class KeyTransferSender {
public:
    explicit KeyTransferSender(ProtectedSecrets secrets)
        : m_secrets(std::move(secrets)) {}
    TransferResult send(const QString& code, const QString& host, int port);
    nlohmann::ordered_json bundle();

    std::optional<QString> lastError;

private:
    ProtectedSecrets m_secrets;
};

} // namespace vd
