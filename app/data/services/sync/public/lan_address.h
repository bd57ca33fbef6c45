#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>
#include <vector>

namespace vd {

enum class LanAddressKind { privateLan, usbTether, loopback, other };

// One address offered to the user for pairing.
struct LanAddress {
    QString address;
    QString interfaceName;
    LanAddressKind kind = LanAddressKind::other;
    friend bool operator==(const LanAddress&, const LanAddress&) = default;

    static LanAddressKind classify(const QString& address);
    // The interfaces' IPv4 addresses a listener binds: private, link-local and loopback ones only
    // (never a public address). Only loopback when nothing else qualifies.
    static QList<QHostAddress> bindable(const QList<QNetworkInterface>& interfaces);
    // What the user is shown of the bound addresses: loopback and link-local left out, the
    // single loopback entry when nothing remains.
    static std::vector<LanAddress> offered(const QList<QNetworkInterface>& interfaces,
                                           const QList<QHostAddress>& bound);
};

} // namespace vd
