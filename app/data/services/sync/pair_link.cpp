#include "data/services/sync/public/pair_link.h"

#include <QHostAddress>
#include <QUrl>
#include <QUrlQuery>

namespace vd {

QString buildPairUri(const QString& code, const QString& host, int port) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ip"), QString::fromLatin1(QUrl::toPercentEncoding(host)));
    query.addQueryItem(QStringLiteral("port"), QString::number(port));
    query.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(code)));
    QUrl url;
    url.setScheme(QStringLiteral("verdamira"));
    url.setHost(QStringLiteral("pair"));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

std::optional<ParsedPair> parsePairUri(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("verdamira") || url.host() != QLatin1String("pair"))
        return std::nullopt;
    const QUrlQuery query(url);
    const QString ip = query.queryItemValue(QStringLiteral("ip"), QUrl::FullyDecoded);
    const QString portText = query.queryItemValue(QStringLiteral("port"), QUrl::FullyDecoded);
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    bool ok = false;
    const int port = portText.toInt(&ok);
    // A port outside 1-65535 would wrap to another one on the socket than the one shown.
    if (ip.isEmpty() || !ok || port < 1 || port > 65535 || code.size() != 6)
        return std::nullopt;
    return ParsedPair{ip, port, code};
}

bool isLocalNetworkAddress(const QString& ip) {
    QHostAddress address;
    if (!address.setAddress(ip))
        return false;
    if (address.isLoopback() || address.isLinkLocal() || address.isUniqueLocalUnicast())
        return true;
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (!isV4)
        return false;
    // RFC 1918: 10/8, 172.16/12, 192.168/16.
    return (v4 >> 24) == 10 || (v4 >> 20) == ((172u << 4) | 1u) || (v4 >> 16) == ((192u << 8) | 168u);
}

QString pairTargetText(const ParsedPair& pair) {
    QHostAddress address;
    QString host = pair.ip;
    if (address.setAddress(pair.ip)) {
        // A v4 address in v6 form ("::ffff:10.0.0.1") is sent to as the v4 one.
        bool isV4 = false;
        const quint32 v4 = address.toIPv4Address(&isV4);
        host = isV4 ? QHostAddress(v4).toString() : u'[' + address.toString() + u']';
    }
    return host + u':' + QString::number(pair.port);
}

} // namespace vd
