#include "data/services/animals/livestock_breed_guide.h"

#include "platform/asset_folder.h"
#include "support/seed_loader_access.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

TEST(LivestockBreedGuide, EveryKindOfTheShippedFileHasItsCard) {
    ScopedAssetRoot shipped(AssetFolder::sourceFolder());
    TempDatabase temp;
    ASSERT_GT(SeedLoaderTestAccess::seedLivestockBreeds(SeedLoader(temp.db())), 70);
    LivestockBreedGuide guide(temp.db());
    QStringList kinds;
    for (const auto& k : guide.kinds())
        kinds << k.kind;
    EXPECT_EQ(kinds,
              (QStringList{"goat", "sheep", "pig", "cow", "rabbit", "alpaca", "donkey", "horse", "llama"}));
    const auto cattle = guide.kinds()[3];
    EXPECT_EQ(cattle.breeds, 14);
    EXPECT_EQ(cattle.purposes, (QStringList{"meat", "dairy", "dual"}));
    // The cattle rows moved to the kind the animals use and kept their ids.
    EXPECT_EQ(guide.breed(QStringLiteral("cattle-angus"))->kind, QStringLiteral("cow"));
    // A capitalised search finds a word of another name.
    const auto found = guide.breeds(std::nullopt, QStringLiteral("ABERDEEN"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, QStringLiteral("Angus"));
    EXPECT_EQ(guide.breeds(QStringLiteral("donkey")).size(), 2u);
    EXPECT_TRUE(guide.breeds(QStringLiteral("donkey"), QStringLiteral("holstein")).empty());
}

TEST(LivestockBreedGuide, NumbersReadAsTheGuideShowsThem) {
    EXPECT_EQ(BreedFactText::rangeText(2, 2), QStringLiteral("2"));
    EXPECT_EQ(BreedFactText::rangeText(1.5, 3), QStringLiteral("1.5–3"));
    EXPECT_EQ(BreedFactText::factLabel(QStringLiteral("proteinPct")), QStringLiteral("ProteinPct"));
    EXPECT_EQ(BreedFactText::weightText(23, Units::metric), QStringLiteral("10 kg"));
    EXPECT_EQ(BreedFactText::weightText(11, Units::metric), QStringLiteral("5.0 kg"));
    EXPECT_EQ(BreedFactText::weightText(75, Units::imperial), QStringLiteral("75 lb"));
}

} // namespace
} // namespace vd
