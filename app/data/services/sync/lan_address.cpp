#include "data/services/sync/public/lan_address.h"

#include "data/services/sync/public/pair_link.h"

namespace vd {

LanAddressKind LanAddress::classify(const QString& address) {
    if (address.startsWith(QLatin1String("192.168.42.")))
        return LanAddressKind::usbTether;
    if (address.startsWith(QLatin1String("192.168.")) || address.startsWith(QLatin1String("10.")))
        return LanAddressKind::privateLan;
    if (address.startsWith(QLatin1String("172."))) {
        const QStringList parts = address.split(u'.');
        bool ok = false;
        const int second = parts.value(1).toInt(&ok);
        if (parts.size() >= 4 && ok && second >= 16 && second <= 31)
            return LanAddressKind::privateLan;
    }
    if (address == QLatin1String("127.0.0.1"))
        return LanAddressKind::loopback;
    return LanAddressKind::other;
}

QList<QHostAddress> LanAddress::bindable(const QList<QNetworkInterface>& interfaces) {
    QList<QHostAddress> out;
    for (const QNetworkInterface& interface : interfaces) {
        if (!(interface.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && isLocalNetworkAddress(ip.toString()) &&
                !out.contains(ip))
                out << ip;
        }
    }
    if (!out.contains(QHostAddress(QHostAddress::LocalHost)))
        out << QHostAddress(QHostAddress::LocalHost);
    return out;
}

std::vector<LanAddress> LanAddress::offered(const QList<QNetworkInterface>& interfaces,
                                            const QList<QHostAddress>& bound) {
    std::vector<LanAddress> out;
    for (const QNetworkInterface& interface : interfaces)
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip.isLoopback() || ip.isLinkLocal() ||
                !bound.contains(ip))
                continue;
            out.push_back({ip.toString(), interface.name(), classify(ip.toString())});
        }
    if (out.empty())
        out.push_back({QStringLiteral("127.0.0.1"), QStringLiteral("loopback"), LanAddressKind::loopback});
    return out;
}

} // namespace vd
