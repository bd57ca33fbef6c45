#include "data/services/care/public/disease_links.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace vd {
namespace {

QStringList labels(const std::vector<DiseaseLink>& links) {
    QStringList out;
    for (const auto& l : links)
        out << l.label;
    return out;
}

TEST(DiseaseLinks, ANameGivesThreeSearchesAndACodeTheDatasheetToo) {
    const auto links = DiseaseLinks::forDisease(QStringLiteral(" Early blight "), QStringLiteral("ALTESO"));
    EXPECT_EQ(labels(links),
              (QStringList{QStringLiteral("Search NC State Extension"), QStringLiteral("Search Cornell IPM"),
                           QStringLiteral("Search UC IPM"), QStringLiteral("EPPO datasheet (ALTESO)")}));
    EXPECT_EQ(links[0].url.toString(),
              QStringLiteral("https://www.google.com/search?q=site%3Acontent.ces.ncsu.edu+Early+blight"));
    EXPECT_EQ(
        QUrlQuery(links[1].url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).replace(u'+', u' '),
        QStringLiteral("site:cornell.edu Early blight disease"));
    EXPECT_EQ(links[3].url.toString(), QStringLiteral("https://gd.eppo.int/taxon/ALTESO"));
}

TEST(DiseaseLinks, TheCodeStandsInForAMissingNameAndNeitherGivesNoLinks) {
    const auto byCode = DiseaseLinks::forDisease(QStringLiteral("  "), QStringLiteral("PHYTIN"));
    ASSERT_EQ(byCode.size(), 4u);
    EXPECT_TRUE(byCode[2].url.toString().endsWith(QStringLiteral("+PHYTIN")));
    EXPECT_TRUE(DiseaseLinks::forDisease({}, std::nullopt).empty());
    EXPECT_TRUE(DiseaseLinks::forDisease({}, QStringLiteral(" ")).empty());
    EXPECT_EQ(DiseaseLinks::forDisease(QStringLiteral("Rust"), std::nullopt).size(), 3u);
}

TEST(DiseaseLinks, ACodeFromOutsideStaysOneEncodedPathSegment) {
    const QUrl url = DiseaseLinks::eppoDatasheet(QStringLiteral("../../admin?x=1#y"));
    EXPECT_EQ(url.host(), QStringLiteral("gd.eppo.int"));
    EXPECT_EQ(url.path(QUrl::FullyEncoded), QStringLiteral("/taxon/..%2F..%2Fadmin%3Fx%3D1%23y"));
    EXPECT_TRUE(url.query().isEmpty());
    EXPECT_TRUE(url.fragment().isEmpty());
}

} // namespace
} // namespace vd
