#include "data/services/advisories/public/advisories_api.h"
#include "features/plants/care/biologicals_card.h"
#include "features/plants/care/expansion_tile.h"
#include "features/plants/care/nutrition_card.h"
#include "shared/biological_product_tile.h"
#include "support/older_catalogue.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

TEST(NutritionCardTexts, DecimalsByMagnitude) {
    for (const auto& [value, text] : std::vector<std::pair<double, const char*>>{{237.4, "237"},
                                                                                 {100, "100"},
                                                                                 {99.96, "100.0"},
                                                                                 {18, "18.0"},
                                                                                 {10, "10.0"},
                                                                                 {9.999, "10.00"},
                                                                                 {0.9, "0.90"}})
        EXPECT_EQ(NutritionCard::formatValue(value), QString::fromLatin1(text)) << value;
}

TEST(NutritionCardTexts, ACropOutsideTheDataShowsNoCardAndAKnownOneItsFacts) {
    ShippedAssets assets;
    const AdvisoriesApi advisories;
    NutritionCard missing(QStringLiteral("tomato"), advisories); // the names match exactly
    NutritionCard tomato(QStringLiteral("Tomato"), advisories);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tomato.isHidden(); }, 3000));
    QTest::qWait(50);
    EXPECT_TRUE(missing.isHidden());
    EXPECT_TRUE(tomato.findChild<QLabel*>(QStringLiteral("matchedTo"))
                    ->text()
                    .startsWith(QStringLiteral("Matched to: ")));
    EXPECT_EQ(tomato.findChildren<QWidget*>(QStringLiteral("macroTile")).size(), 4);
    QStringList values;
    for (auto* v : tomato.findChildren<QLabel*>(QStringLiteral("nutrientValue")))
        values << v->text();
    EXPECT_EQ(values.size(), 11);
    EXPECT_TRUE(values.contains(QStringLiteral("833 IU")));
    EXPECT_TRUE(values.contains(QStringLiteral("15.0 µg")));
}

TEST(BiologicalsTexts, SubtitleAndTiles) {
    BiologicalsForCrop found;
    found.inoculants.resize(2);
    EXPECT_EQ(BiologicalsCard::subtitle(found), QStringLiteral("2 inoculants"));
    found.biofungicides.resize(1);
    EXPECT_EQ(BiologicalsCard::subtitle(found), QStringLiteral("2 inoculants · 1 biofungicide"));
    found.inoculants.resize(1);
    EXPECT_EQ(BiologicalsCard::subtitle(found), QStringLiteral("1 inoculant · 1 biofungicide"));

    InoculantEntry inoculant;
    inoculant.commonName = QStringLiteral("Rhizobium");
    inoculant.amazonSearch = QStringLiteral("   ");
    const auto fields = BiologicalProductTile::of(inoculant);
    EXPECT_FALSE(fields.omri);
    EXPECT_TRUE(fields.targets.isEmpty());
    BiofungicideEntry fungicide;
    fungicide.commonName = QStringLiteral("Serenade");
    fungicide.omriApproved = true;
    fungicide.sourceTag = QStringLiteral("DIRECT");
    fungicide.sources = {QStringLiteral("UC IPM")};
    BiologicalProductTile tile(BiologicalProductTile::of(fungicide));
    EXPECT_TRUE(tile.findChild<QLabel*>(QStringLiteral("omriChip")));
    EXPECT_EQ(tile.findChild<QLabel*>(QStringLiteral("productSources"))->text(),
              QStringLiteral("Sources: UC IPM"));
    EXPECT_FALSE(tile.findChild<QWidget*>(QStringLiteral("whereToBuy")));
}

TEST(BiologicalsTexts, TheCardShowsForACropTheCatalogueKnows) {
    ShippedAssets assets;
    const AdvisoriesApi advisories;
    BiologicalsCard beans(QStringLiteral("Bean"), advisories);
    BiologicalsCard none(QStringLiteral("Zzzz"), advisories);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !beans.isHidden(); }, 3000));
    QTest::qWait(50);
    EXPECT_TRUE(none.isHidden());
    EXPECT_FALSE(beans.findChildren<BiologicalProductTile*>().isEmpty());
}

} // namespace
} // namespace vd
