#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace vd {

// One outside reference for a disease: the button's label and where it leads.
struct DiseaseLink {
    QString label;
    QUrl url;
};

// Web searches of three extension services' sites for a disease, and the EPPO datasheet when the
// code is known. The search service, the three sites and the EPPO database are settings
// ("services/<name>/baseUrl"); only the paths and the query are fixed here.
class DiseaseLinks {
public:
    // No links when both the name and the code are blank; a blank name searches for the code.
    static std::vector<DiseaseLink> forDisease(const QString& name, const std::optional<QString>& eppoCode);
    // A web search restricted to `site` ("site:" + site + " " + text, spaces as "+").
    static QUrl siteSearch(const QString& site, const QString& text);
    // The EPPO Global Database's page of the code, the code percent-encoded as one path segment.
    static QUrl eppoDatasheet(const QString& code);
};

} // namespace vd
