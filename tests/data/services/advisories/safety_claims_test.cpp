// Advice a grower follows never promises that a product or a food is free of risk: each claim of
// that kind comes with the precaution that makes it true.
#include "data/services/advisories/disease_catalogue_entries.h"
#include "data/services/advisories/pest_profiles.h"

#include "platform/asset_folder.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vd {
namespace {

// "safe" as a promise ("is safe around pets", "safe to eat", "safe for bees"), never the word in a
// title or a warning ("not safe", "the safe options").
const QRegularExpression& absoluteClaim() {
    static const QRegularExpression claim(
        QStringLiteral("\\b(harmless|non-?toxic|(?<!not )safe (around|for|to|with|near))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return claim;
}

QStringList claimsIn(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts)
        if (absoluteClaim().match(text).hasMatch())
            found << text;
    return found;
}

TEST(SafetyClaims, TheClaimPatternTellsPromisesFromWarnings) {
    EXPECT_EQ(claimsIn({QStringLiteral("Bait X is safe around pets."), QStringLiteral("Harmless to bees."),
                        QStringLiteral("A non-toxic spray."), QStringLiteral("The fruit is safe to eat.")})
                  .size(),
              4);
    EXPECT_TRUE(claimsIn({QStringLiteral("Raw elderberries are not safe to eat."),
                          QStringLiteral("The safe options are freezing and drying."),
                          QStringLiteral("Storing eggs safely")})
                    .isEmpty());
}

TEST(SafetyClaims, PestAdviceMakesNoAbsoluteSafetyClaim) {
    QStringList texts;
    for (const PestProfile& p : pestProfiles())
        texts << p.advice;
    EXPECT_EQ(claimsIn(texts).join(u'\n').toStdString(), "");
}

TEST(SafetyClaims, DiseaseAdviceMakesNoAbsoluteSafetyClaim) {
    QStringList texts;
    for (const DiseaseCatalogEntry& e : buildDiseaseCatalogue())
        texts << e.symptoms << e.culturalControls << e.organicTreatments << e.conventionalTreatments;
    EXPECT_EQ(claimsIn(texts).join(u'\n').toStdString(), "");
}

TEST(SafetyClaims, ShippedBiologicalsMakeNoAbsoluteSafetyClaim) {
    QFile file(AssetFolder::sourceFolder() + QStringLiteral("/seed/biologicals.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    EXPECT_EQ(claimsIn(lines).join(u'\n').toStdString(), "");
}

TEST(SafetyClaims, IronPhosphateBaitKeepsPetsAway) {
    for (const PestProfile& p : pestProfiles()) {
        if (!p.advice.contains(QStringLiteral("Iron phosphate")))
            continue;
        EXPECT_TRUE(p.advice.contains(QStringLiteral("metaldehyde"))) << p.advice.toStdString();
        EXPECT_TRUE(p.advice.contains(QStringLiteral("pets"))) << p.advice.toStdString();
        return;
    }
    FAIL() << "no profile advises iron phosphate bait";
}

} // namespace
} // namespace vd
