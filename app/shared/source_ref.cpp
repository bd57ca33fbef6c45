#include "shared/source_ref.h"

#include "data/external_url.h"

#include <QUrl>

namespace vd {

SourceRef::SourceRef(QString url_, QString label_)
    : SourceRef(std::move(url_), std::move(label_), false) {}

SourceRef::SourceRef(QString url_, QString label_, bool general_)
    : url(std::move(url_))
    , label(label_.isEmpty() ? _hostOf(url) : std::move(label_))
    , general(general_ || ExternalUrl::isSiteRoot(url)) {}

QString SourceRef::_hostOf(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return url;
    QString host = parsed.host();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

} // namespace vd
