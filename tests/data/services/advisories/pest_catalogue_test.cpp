#include "data/services/advisories/pest_catalogue.h"
#include "data/services/advisories/pest_profiles.h"
#include "data/services/advisories/public/disease_catalogue.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(PestCatalogue, FindsAPestByItsTaxonOnly) {
    const auto* thrips = findPestByTaxon(243760);
    ASSERT_NE(thrips, nullptr);
    EXPECT_EQ(thrips->name, QStringLiteral("Western flower thrips"));
    EXPECT_EQ(thrips->carriesDiseaseId, QStringLiteral("tomato-spotted-wilt-virus"));
    EXPECT_NE(findDisease(*thrips->carriesDiseaseId), nullptr);
    EXPECT_EQ(findPestByTaxon(1), nullptr);
    EXPECT_EQ(pestCatalogue().size(), 63u);
}

TEST(PestCatalogue, AphidsFeedOnEveryCropAndCarryMosaic) {
    const auto* aphids = findPestByTaxon(52381);
    ASSERT_NE(aphids, nullptr);
    EXPECT_TRUE(aphids->hostCrops.isEmpty());
    EXPECT_EQ(aphids->carriesDiseaseId, QStringLiteral("general-mosaic-virus"));
    EXPECT_EQ(aphids->taxonClass, QStringLiteral("Insecta"));
}

TEST(PestCatalogue, HornwormsAreTwoEntriesWithTheSameHosts) {
    const auto* tomato = findPestByTaxon(224420);
    const auto* tobacco = findPestByTaxon(61505);
    ASSERT_NE(tomato, nullptr);
    ASSERT_NE(tobacco, nullptr);
    EXPECT_EQ(tomato->name, QStringLiteral("Tomato hornworm"));
    EXPECT_EQ(tobacco->name, QStringLiteral("Tobacco hornworm"));
    EXPECT_EQ(tomato->hostCrops, tobacco->hostCrops);
}

TEST(PestProfiles, SeveritiesAndNamesFollowTheTable) {
    const auto& profiles = pestProfiles();
    ASSERT_EQ(profiles.size(), 54u);
    EXPECT_LT(PestSeverity::low, PestSeverity::medium);
    EXPECT_LT(PestSeverity::medium, PestSeverity::high);
    const PestProfile& first = profiles.front();
    EXPECT_EQ(first.commonName, QStringLiteral("Brown marmorated stink bug"));
    EXPECT_EQ(first.severity, PestSeverity::high);
    EXPECT_EQ(first.sourceName, QStringLiteral("UC IPM"));
    EXPECT_TRUE(first.sourceUrl.contains(QStringLiteral("pest-notes")));
    EXPECT_TRUE(first.advice.startsWith(QStringLiteral("Check undersides of leaves")));

    const auto named = [&](const char* name) {
        for (const auto& p : profiles)
            if (p.commonName == QLatin1String(name))
                return &p;
        return static_cast<const PestProfile*>(nullptr);
    };
    const auto* aphids = named("Aphids");
    ASSERT_NE(aphids, nullptr);
    EXPECT_EQ(aphids->latinNames, QStringList{QStringLiteral("Aphididae")});
    EXPECT_EQ(aphids->severity, PestSeverity::low);
    const auto* flea = named("Flea beetle");
    ASSERT_NE(flea, nullptr);
    EXPECT_EQ(flea->latinNames.size(), 9);
    EXPECT_EQ(flea->latinNames.front(), QStringLiteral("Alticini"));
}

} // namespace
} // namespace vd
