// The links under advice name the page the advice is based on. A link to a publisher's home page
// is general guidance at best: the known ones are listed here, so a new one fails this check
// until its exact fact sheet is found (or it is added here knowingly).
#include "data/external_url.h"
#include "data/services/advisories/pest_profiles.h"
#include "data/services/advisories/public/disease_catalogue.h"
#include "data/services/advisories/public/harvest_uses.h"

#include <QSet>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Every advice source with what it is the source of.
std::vector<std::pair<QString, QString>> adviceSources() {
    std::vector<std::pair<QString, QString>> out;
    for (const PestProfile& p : pestProfiles())
        out.emplace_back(QStringLiteral("pest ") + p.commonName, p.sourceUrl);
    for (const DiseaseCatalogEntry& e : diseaseCatalogue())
        out.emplace_back(QStringLiteral("disease ") + e.id, e.sourceUrl);
    for (const auto* list : {&harvestUseCropEntries(), &harvestUseOutputEntries()})
        for (const HarvestUse& u : *list)
            out.emplace_back(QStringLiteral("harvest use ") + u.title, u.sourceUrl());
    return out;
}

TEST(AdviceSources, TheSiteRootTestTellsHomePagesFromFactSheets) {
    EXPECT_TRUE(ExternalUrl::isSiteRoot(QStringLiteral("https://extension.psu.edu/")));
    EXPECT_TRUE(ExternalUrl::isSiteRoot(QStringLiteral("https://www.du.edu.om")));
    EXPECT_FALSE(ExternalUrl::isSiteRoot(QStringLiteral("https://extension.psu.edu/slugs")));
    EXPECT_FALSE(ExternalUrl::isSiteRoot(QStringLiteral("https://example.org/?q=slugs")));
    EXPECT_FALSE(ExternalUrl::isSiteRoot(QStringLiteral("javascript:alert(1)")));
}

TEST(AdviceSources, NoNewSourceIsABareDomain) {
    // Home pages linked while the fact sheets could not be named with confidence.
    const QSet<QString> known{
        QStringLiteral("https://extension.psu.edu/"),
        QStringLiteral("https://extension.uga.edu/"),
        QStringLiteral("https://content.ces.ncsu.edu/"),
        QStringLiteral("https://www.cabidigitallibrary.org/"),
        QStringLiteral("https://www.du.edu.om/"),
        QStringLiteral("https://ipm.ucanr.edu/"),
    };
    QStringList bare;
    for (const auto& [what, url] : adviceSources())
        if (ExternalUrl::isSiteRoot(url) && !known.contains(url))
            bare << what + QStringLiteral(": ") + url;
    EXPECT_TRUE(bare.isEmpty()) << bare.join(u'\n').toStdString();
}

TEST(AdviceSources, APestLinkedToItsPublisherIsMarkedGeneral) {
    int general = 0;
    for (const PestProfile& p : pestProfiles()) {
        if (ExternalUrl::isSiteRoot(p.sourceUrl)) {
            EXPECT_TRUE(p.sourceIsGeneral) << p.commonName.toStdString();
        }
        if (p.sourceUrl.contains(QStringLiteral("/pest-notes/"))) {
            EXPECT_FALSE(p.sourceIsGeneral) << p.commonName.toStdString();
        }
        general += p.sourceIsGeneral;
    }
    EXPECT_GT(general, 0);
}

} // namespace
} // namespace vd
