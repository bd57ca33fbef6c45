#include "data/external_url.h"

namespace vd {

std::optional<QUrl> ExternalUrl::openable(const QString& stored) {
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    if (url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool ExternalUrl::isSiteRoot(const QString& stored) {
    const auto url = openable(stored);
    return url && (url->path().isEmpty() || url->path() == QLatin1String("/")) && !url->hasQuery();
}

} // namespace vd
