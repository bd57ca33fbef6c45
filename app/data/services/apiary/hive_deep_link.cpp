#include "data/services/apiary/public/hive_deep_link.h"

#include "platform/service_settings.h"

#include <QRegularExpression>
#include <QUrl>

namespace vd {

namespace {

QUrl hiveLinkHost() {
    return ServiceSettings::baseUrl(QString::fromLatin1(kHiveLinkService),
                                    QStringLiteral("https://verdamira.brackenhollow.com"));
}

const QRegularExpression& hiveIdPattern() {
    static const QRegularExpression re(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return re;
}

} // namespace

QString buildHiveTagUrl(const QString& hiveId) {
    const QUrl host = hiveLinkHost();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host.host());
    if (host.port() != -1 && host.port() != 443)
        url.setPort(host.port());
    url.setPath(QStringLiteral("/h/") + QString::fromLatin1(QUrl::toPercentEncoding(hiveId)),
                QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

std::optional<QString> parseHiveDeepLink(const QString& uri) {
    const QUrl url(uri.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        return std::nullopt;
    const QUrl host = hiveLinkHost();
    if (url.host().compare(host.host(), Qt::CaseInsensitive) != 0 || url.port(443) != host.port(443))
        return std::nullopt;
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() != 2 || segments[0] != QLatin1String("h"))
        return std::nullopt;
    if (!hiveIdPattern().match(segments[1]).hasMatch())
        return std::nullopt;
    // Ids are stored in lower case; a tag printed elsewhere in capitals still finds its hive.
    return segments[1].toLower();
}

} // namespace vd
