/*
 * Builds a mailto address whose query is percent-encoded before QUrl sees it, and opens it through
 * one replaceable function or, while none is set, through the desktop.
 */
#include "features/settings/support_mail.h"

#include <QDesktopServices>

namespace vd {

namespace {
std::function<bool(const QUrl&)>& opener() {
    static std::function<bool(const QUrl&)> o;
    return o;
}
} // namespace

QString encodeMailQuery(const std::vector<std::pair<QString, QString>>& fields) {
    // Encoding each part before joining keeps the separators unambiguous: a value "a&b" becomes
    // "a%26b", so it cannot start a new field.
    QStringList pairs;
    for (const auto& [key, value] : fields)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(key)) + u'=' +
                     QString::fromLatin1(QUrl::toPercentEncoding(value));
    return pairs.join(u'&');
}

QUrl supportMailUrl(const QString& address, const std::vector<std::pair<QString, QString>>& fields) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    url.setQuery(encodeMailQuery(fields), QUrl::StrictMode);
    return url;
}

bool openMailUrl(const QUrl& url) {
    if (const auto& o = opener())
        return o(url);
    return QDesktopServices::openUrl(url);
}

void setMailOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    // An empty function tests false in openMailUrl, which restores the desktop path.
    vd::opener() = std::move(opener);
}

} // namespace vd
