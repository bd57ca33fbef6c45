#include "data/services/advisories/public/disease_catalogue.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace vd {
namespace {

QStringList diseaseIds(const std::vector<const DiseaseCatalogEntry*>& entries) {
    QStringList ids;
    for (const auto* e : entries)
        ids << e->id;
    return ids;
}

TEST(DiseaseCatalogue, FindsAnEntryOnlyByItsExactId) {
    const auto* early = findDisease(QStringLiteral("tomato-early-blight"));
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early, &diseaseCatalogue().front());
    EXPECT_EQ(early->pathogen, QStringLiteral("Alternaria solani"));
    EXPECT_EQ(early->culturalControls.size(), 4);
    EXPECT_EQ(early->sourceUrl, QStringLiteral("https://extension.psu.edu/early-blight-of-tomato"));
    EXPECT_EQ(early->peakMonths, std::vector<int>{6});
    EXPECT_EQ(early->leadDays, 14);
    EXPECT_EQ(findDisease(QStringLiteral("Tomato-Early-Blight")), nullptr);
    EXPECT_EQ(findDisease(QString()), nullptr);
    EXPECT_EQ(findDisease(QStringLiteral("tomato-early-blight ")), nullptr);
}

TEST(DiseaseCatalogue, EppoLookupIgnoresCaseAndTakesTheFirstEntryWithTheCode) {
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("phytin"), QStringLiteral("tomato-late-blight")},
        {QStringLiteral("1COLLG"), QStringLiteral("general-anthracnose")}, // not apple-bitter-rot
        {QStringLiteral("XANTVE"), QStringLiteral("pepper-bacterial-leaf-spot")},
        {QStringLiteral("tswv00"), QStringLiteral("tomato-spotted-wilt-virus")},
    };
    for (const auto& [code, id] : cases) {
        const auto* e = findDiseaseByEppo(code);
        ASSERT_NE(e, nullptr) << code.toStdString();
        EXPECT_EQ(e->id, id) << code.toStdString();
    }
    EXPECT_EQ(findDiseaseByEppo(QString()), nullptr);
    EXPECT_EQ(findDiseaseByEppo(QStringLiteral("NOPE00")), nullptr);
}

TEST(DiseaseCatalogue, DiseasesForPutsTheCropsOwnHostsFirst) {
    const auto all = diseasesFor(PlantUse::vegetable, QStringLiteral("Cherry Tomato "));
    QStringList hosted, others;
    bool inOthers = false;
    for (const auto* e : all) {
        ASSERT_TRUE(e->plantUses.empty() || std::find(e->plantUses.begin(), e->plantUses.end(),
                                                      PlantUse::vegetable) != e->plantUses.end());
        const bool hostsTomato = e->hostCrops.contains(QStringLiteral("tomato"));
        if (!hostsTomato)
            inOthers = true;
        EXPECT_TRUE(!inOthers || !hostsTomato)
            << "tomato host after the first group: " << e->id.toStdString();
        (hostsTomato ? hosted : others) << e->id;
    }
    EXPECT_EQ(hosted.mid(0, 3),
              (QStringList{QStringLiteral("tomato-early-blight"), QStringLiteral("tomato-late-blight"),
                           QStringLiteral("tomato-septoria-leaf-spot")}));
    EXPECT_TRUE(others.contains(QStringLiteral("general-root-rot")));
    EXPECT_FALSE(others.contains(QStringLiteral("rose-black-spot"))); // ornamental only
}

TEST(DiseaseCatalogue, DiseasesForWithoutUseOrCropIsTheWholeCatalogue) {
    const auto all = diseasesFor(std::nullopt, QString());
    ASSERT_EQ(all.size(), 72u);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], &diseaseCatalogue()[i]);
    EXPECT_EQ(diseaseIds(diseasesFor(std::nullopt, QStringLiteral("   "))), diseaseIds(all));
}

TEST(DiseaseCatalogue, HerbBasilListsItsOwnDiseasesThenTheGeneralOnes) {
    EXPECT_EQ(diseaseIds(diseasesFor(PlantUse::herb, QStringLiteral("basil"))),
              (QStringList{QStringLiteral("basil-downy-mildew"), QStringLiteral("basil-fusarium-wilt"),
                           QStringLiteral("general-root-rot"), QStringLiteral("mint-rust")}));
}

TEST(DiseaseCatalogue, AHostContainingTheCropNameAlsoMatches) {
    // "snap bean" contains "bean"; "pea" is contained in no host, and is contained only by unrelated
    // words that are not hosts.
    const auto forBean = diseasesFor(PlantUse::vegetable, QStringLiteral("Bean"));
    EXPECT_EQ(forBean.front()->id, QStringLiteral("general-anthracnose"));
    const auto forCorn = diseaseIds(diseasesFor(PlantUse::vegetable, QStringLiteral("Sweet corn")));
    EXPECT_EQ(forCorn.mid(0, 3), (QStringList{QStringLiteral("corn-smut"), QStringLiteral("corn-rust"),
                                              QStringLiteral("corn-northern-leaf-blight")}));
}

} // namespace
} // namespace vd
