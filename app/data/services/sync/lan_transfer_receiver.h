#pragma once

#include "data/services/sync/lan_address.h"
#include "data/services/sync/transfer_result.h"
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

class LanHttpServer;

// What a receiver's apply step did with an opened payload.
struct ApplyOutcome {
    int applied = 0;
    std::optional<QString> error; // shown to the sender
};

// A short-lived receiver of one sealed payload ("/handshake", "/transfer"), on the sync
// listener's server with its binds, envelope checks and a 64 KiB cap. It takes at most one
// transfer: an accepted, refused or wrongly coded one closes it, as do the end of its lifetime
// and cancel(). Lives on the thread that started it.
class LanReceiverHandle : public QObject {
    Q_OBJECT
public:
    ~LanReceiverHandle() override;

    QString code() const { return m_code; }
    // Sorted: USB tethering first, then the local network, loopback, other.
    const std::vector<LanAddress>& addresses() const { return m_addresses; }
    quint16 port() const { return m_port; }
    QList<QHostAddress> boundAddresses() const;
    bool finished() const { return m_result.has_value(); }
    // success, applyFailed, badCode, timeout or cancelled; the first wins.
    std::optional<TransferResult> result() const { return m_result; }
    void cancel();

Q_SIGNALS:
    void done(vd::TransferResult result);

private:
    friend class LanTransferReceiver;
    LanReceiverHandle() = default;
    void finish(TransferResult result);

    QString m_code;
    QByteArray m_salt;
    QByteArray m_key;
    std::vector<LanAddress> m_addresses;
    quint16 m_port = 0;
    std::unique_ptr<LanHttpServer> m_server;
    std::optional<TransferResult> m_result;
    bool m_applying = false;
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
