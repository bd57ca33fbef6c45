#include "data/services/apiary/hive_deep_link.h"

#include "platform/service_settings.h"

#include <QUrl>
#include <QUuid>

namespace vd {

std::optional<QString> parseHiveDeepLink(const QString& uri) {
    const QUrl url(uri.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        return std::nullopt;
    const QUrl host = ServiceSettings::baseUrl(QString::fromLatin1(kHiveLinkService),
                                               QStringLiteral("https://verdamira.brackenhollow.com"));
    if (url.host().compare(host.host(), Qt::CaseInsensitive) != 0 || url.port(443) != host.port(443))
        return std::nullopt;
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() != 2 || segments[0] != QLatin1String("h"))
        return std::nullopt;
    const QUuid id = QUuid::fromString(segments[1]);
    if (id.isNull())
        return std::nullopt;
    return segments[1].toLower();
}

} // namespace vd
