#pragma once

#include "data/services/sync/public/lan_address.h"
#include "data/services/sync/public/lan_receiver_handle.h"
#include "data/services/sync/public/transfer_result.h"
#include "platform/protected_secrets.h"

#include <QFuture>
#include <QHostAddress>
#include <QObject>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

// What a receiver's apply step did with an opened payload.
struct ApplyOutcome {
    int applied = 0;
    std::optional<QString> error; // shown to the sender
};

class LanTransferReceiver {
public:
    static constexpr qint64 kMaxBodyBytes = 64 * 1024;
    using Apply = std::function<ApplyOutcome(const nlohmann::ordered_json& plaintext)>;

    struct Options {
        QList<QHostAddress> bindAddresses{}; // empty: the machine's local addresses
        int lifetimeMs = 60'000;
        int requestDeadlineMs = 30'000;
    };

    // Throws when no port can be bound.
    static std::unique_ptr<LanReceiverHandle> start(Apply apply, const Options& options);
    static std::unique_ptr<LanReceiverHandle> start(Apply apply) {
        return start(std::move(apply), Options{});
    }
    // The offered addresses in the order a receiver shows them.
    static void sortAddresses(std::vector<LanAddress>& addresses);
};

// A receiver of the user's keys for outside services: {"keys": {provider name: key}}. The whole
// bundle is checked before anything is written; unknown names are skipped, and a blank value
// deletes nothing.
class KeyTransferReceiver {
public:
    explicit KeyTransferReceiver(ProtectedSecrets secrets)
        : m_secrets(std::move(secrets)) {}
    ApplyOutcome apply(const nlohmann::ordered_json& bundle);
    std::unique_ptr<LanReceiverHandle> start(const LanTransferReceiver::Options& options = {});

private:
    ProtectedSecrets m_secrets;
};

} // namespace vd
