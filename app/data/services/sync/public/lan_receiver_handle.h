#pragma once

#include "data/services/sync/public/lan_address.h"
#include "data/services/sync/public/transfer_result.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class LanHttpServer;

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

} // namespace vd
