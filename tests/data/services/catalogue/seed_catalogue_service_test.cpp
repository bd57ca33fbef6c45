#include "data/services/catalogue/seed_catalogue_service.h"

#include "support/catalogue_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// A seed saved together with the crop and variety it brings (a scanned packet's).
class SeedWithNewVariety : public ::testing::Test {
protected:
    SeedWithNewVariety() {
        test::addCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        test::addVariety(
            db(),
            {.id = QStringLiteral("roma"), .cropId = QStringLiteral("tom"), .name = QStringLiteral("Roma")});
    }
    GardenDatabase& db() { return m_db.db(); }
    SeedCatalogueService service() {
        return SeedCatalogueService(db(), [this] { return QStringLiteral("new-%1").arg(++m_ids); });
    }
    std::int64_t count(const char* table) {
        return test::countOf(db(), QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    }
    test::TempDatabase m_db;
    int m_ids = 0;
};

TEST_F(SeedWithNewVariety, ANewCropAndVarietyComeWithTheSeedInOneWrite) {
    SeedDetailsSave save;
    save.newVariety = NewSeedVariety{.cropName = QStringLiteral(" Oca "),
                                     .cropLatinName = QStringLiteral("Oxalis tuberosa"),
                                     .varietyName = QStringLiteral("Red")};
    save.growDetails = SeedGrowDetails{.daysToMaturity = 200};
    const QString seedId = service().save(save);
    const auto seed = db().seedInventory().findById(seedId);
    ASSERT_TRUE(seed);
    const auto variety = db().varieties().findById(seed->varietyId);
    ASSERT_TRUE(variety);
    EXPECT_EQ(variety->name, QStringLiteral("Red"));
    EXPECT_EQ(variety->daysToMaturity, 200);
    const auto crop = db().crops().findById(variety->cropId);
    EXPECT_EQ(crop->name, QStringLiteral("Oca"));
    EXPECT_EQ(crop->latinName, QStringLiteral("Oxalis tuberosa"));
    EXPECT_EQ(crop->source, SourceKind::user);
}

TEST_F(SeedWithNewVariety, AKnownCropGetsTheVarietyOrItsUnspecifiedOne) {
    SeedDetailsSave save;
    save.newVariety = NewSeedVariety{.cropId = QStringLiteral("tom"), .cropName = QStringLiteral("Tomato")};
    const auto unspecified = db().seedInventory().findById(service().save(save));
    const auto v = db().varieties().findById(unspecified->varietyId);
    EXPECT_TRUE(v->isDefault);
    EXPECT_EQ(v->name, QStringLiteral("Unspecified"));

    // The same variety typed in other letter case is the stocked one: its row is updated.
    SeedDetailsSave first;
    first.varietyId = QStringLiteral("roma");
    const QString romaSeed = service().save(first);
    SeedDetailsSave again;
    again.newVariety = NewSeedVariety{.cropId = QStringLiteral("tom"),
                                      .cropName = QStringLiteral("Tomato"),
                                      .varietyName = QStringLiteral("ROMA ")};
    again.source = QStringLiteral("Swap");
    EXPECT_EQ(service().save(again), romaSeed);
    EXPECT_EQ(db().seedInventory().findById(romaSeed)->source, QStringLiteral("Swap"));
    EXPECT_EQ(count("varieties"), 2);
    EXPECT_EQ(count("crops"), 1);
}

TEST_F(SeedWithNewVariety, AFailedSaveLeavesNoCropVarietyOrSeed) {
    SeedDetailsSave save;
    save.newVariety = NewSeedVariety{.cropId = QStringLiteral("gone"), .varietyName = QStringLiteral("Red")};
    EXPECT_ANY_THROW(service().save(save)) << "a crop that is no longer there";
    SeedDetailsSave blank;
    blank.newVariety = NewSeedVariety{.cropName = QStringLiteral("  ")};
    EXPECT_ANY_THROW(service().save(blank));
    EXPECT_EQ(count("crops"), 1);
    EXPECT_EQ(count("varieties"), 1);
    EXPECT_EQ(count("seed_inventory"), 0);
}

} // namespace
} // namespace vd
