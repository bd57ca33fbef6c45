#include "data/services/care/public/disease_links.h"

#include "platform/service_settings.h"

namespace vd {

namespace {

QString siteOf(const char* service, const char* fallback) {
    const QUrl url = ServiceSettings::baseUrl(QString::fromLatin1(service), QString::fromLatin1(fallback));
    return url.host().isEmpty() ? url.toString() : url.host() + url.path();
}

} // namespace

QUrl DiseaseLinks::siteSearch(const QString& site, const QString& text) {
    QUrl url =
        ServiceSettings::baseUrl(QStringLiteral("diseaseSearch"), QStringLiteral("https://www.google.com"));
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/search"));
    QByteArray q = QUrl::toPercentEncoding(QStringLiteral("site:") + site + u' ' + text);
    q.replace("%20", "+");
    url.setQuery(QStringLiteral("q=") + QString::fromLatin1(q), QUrl::StrictMode);
    return url;
}

QUrl DiseaseLinks::eppoDatasheet(const QString& code) {
    QUrl url = ServiceSettings::baseUrl(QStringLiteral("eppo"), QStringLiteral("https://gd.eppo.int"));
    QString path = url.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    // The code comes from outside answers and peers: one encoded segment, never a path of its own.
    url.setPath(path + QStringLiteral("/taxon/") + QString::fromLatin1(QUrl::toPercentEncoding(code)),
                QUrl::StrictMode);
    return url;
}

std::vector<DiseaseLink> DiseaseLinks::forDisease(const QString& name,
                                                  const std::optional<QString>& eppoCode) {
    const QString trimmedName = name.trimmed();
    const QString code = eppoCode ? eppoCode->trimmed() : QString();
    if (trimmedName.isEmpty() && code.isEmpty())
        return {};
    const QString term = trimmedName.isEmpty() ? code : trimmedName;
    std::vector<DiseaseLink> links{
        {QStringLiteral("Search NC State Extension"),
         siteSearch(siteOf("ncStateExtension", "https://content.ces.ncsu.edu"), term)},
        {QStringLiteral("Search Cornell IPM"),
         siteSearch(siteOf("cornellIpm", "https://cornell.edu"), term + QStringLiteral(" disease"))},
        {QStringLiteral("Search UC IPM"), siteSearch(siteOf("ucIpm", "https://ipm.ucanr.edu"), term)},
    };
    if (!code.isEmpty())
        links.push_back({QStringLiteral("EPPO datasheet (") + code + u')', eppoDatasheet(code)});
    return links;
}

} // namespace vd
