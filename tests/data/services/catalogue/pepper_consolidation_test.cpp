#include "data/services/catalogue/seed_loader.h"
#include "platform/asset_folder.h"
#include "support/catalogue_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;
using Json = nlohmann::ordered_json;

// An older catalogue's peppers, as the shipped repair file knows them, each with plantings.
class LegacyPepperTest : public CatalogueTest {
protected:
    void SetUp() override {
        crop("hot", "Hot pepper");
        crop("sweet", "Sweet pepper");
        variety("hot-jal", "hot", "Jalapeño");
        variety("sweet-cw", "sweet", "California Wonder");
        variety("hot-hab", "hot", "Habanero");

        crop("L-pepper", "Pepper");
        variety("L-pepper-u", "L-pepper", "Unspecified");
        variety("L-pepper-bell", "L-pepper", "bell");
        variety("L-pepper-scotch", "L-pepper", "Scotch  Bonnet");
        variety("L-pepper-mixed", "L-pepper", "Mixed");
        variety("L-pepper-mine", "L-pepper", "Mixed", SourceKind::user);
        crop("L-bell", "Bell pepper");
        variety("L-bell-u", "L-bell", "Unspecified");
        variety("L-bell-cw", "L-bell", "california wonder");
        crop("L-jal", "Jalapeño");
        variety("L-jal-u", "L-jal", "Unspecified");
        variety("L-jal-group", "L-jal", "Early group");
        crop("L-chili", "chili PEPPER", SourceKind::user); // imported: carries a source reference
        db().crops().update(CropsCompanion{.sourceRef = QStringLiteral("api:7")},
                            QStringLiteral("id = 'L-chili'"));
        addVariety(db(), {.id = QStringLiteral("L-chili-aji"),
                          .cropId = QStringLiteral("L-chili"),
                          .name = QStringLiteral("Mystery"),
                          .latinName = QStringLiteral("Capsicum baccatum")});
        crop("own", "Cone pepper", SourceKind::user); // made by hand: left alone
        variety("own-v", "own", "Mine", SourceKind::user);
        crop("hab", "Habanero");
        variety("hab-u", "hab", "Unspecified");
        variety("hab-h", "hab", "habanero");
        variety("hab-choc", "hab", "Chocolate");

        int n = 0;
        for (const auto& row : db().select(QStringLiteral("SELECT id FROM varieties")))
            addPlanting(db(),
                        {.id = QStringLiteral("p%1").arg(n++), .varietyId = row.text(QStringLiteral("id"))});
        plantingCount = n;
        db().seedInventory().insert(
            SeedInventoryCompanion{.id = QStringLiteral("packet"), .varietyId = QStringLiteral("L-bell-cw")});
    }

    ScopedAssetRoot assets{vd::AssetFolder::sourceFolder()};
    SeedLoader loader{temp.db()};
    int plantingCount = 0;
};

TEST_F(LegacyPepperTest, FoldsIntoHotAndSweetKeepingEveryPlanting) {
    QHash<QString, QString> plantingOf;
    for (const auto& row : db().select(QStringLiteral("SELECT id, variety_id FROM plantings")))
        plantingOf.insert(row.text(QStringLiteral("variety_id")), row.text(QStringLiteral("id")));

    EXPECT_EQ(loader.consolidatePepperCrops(), 4);
    EXPECT_EQ(loader.mergeHabaneroCropIntoHotPepper(), 1);
    EXPECT_EQ(loader.mergeHabaneroCropIntoHotPepper(), 0);

    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM plantings")), plantingCount);
    // Where each old variety's planting ends: (crop, variety name).
    const std::vector<std::tuple<const char*, const char*, const char*>> expected = {
        {"L-pepper-u", "sweet", "Unspecified"},       // "Pepper" asks for sweet: a new placeholder
        {"L-pepper-bell", "sweet", "bell"},           // sweet list, moved with its id
        {"L-pepper-scotch", "hot", "Scotch  Bonnet"}, // hot list, normalised spacing
        {"L-pepper-mixed", "sweet", "Unspecified"},   // dropped into the fallback
        {"L-pepper-mine", "sweet", "Mixed"},          // the user's own is moved, not dropped
        {"L-bell-u", "sweet", "California Wonder"},   // the entry's fallback variety
        {"L-bell-cw", "sweet", "California Wonder"},  // same normalised name: folded
        {"L-jal-u", "hot", "Jalapeño"},
        {"L-jal-group", "hot", "Jalapeño"}, // "... group" is drop-like
        {"L-chili-aji", "hot", "Mystery"},  // hot species
        {"own-v", "own", "Mine"},
        {"hab-u", "hot", "Habanero"},
        {"hab-h", "hot", "Habanero"},
        {"hab-choc", "hot", "Chocolate"},
    };
    for (const auto& [oldVariety, cropId, name] : expected) {
        SCOPED_TRACE(oldVariety);
        const auto row = db().selectFirst(
            QStringLiteral(
                "SELECT v.crop_id AS c, v.name AS n FROM plantings p JOIN varieties v ON v.id = p.variety_id "
                "WHERE p.id = ?"),
            {plantingOf.value(QString::fromLatin1(oldVariety))});
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(QStringLiteral("c")), QString::fromLatin1(cropId));
        EXPECT_EQ(row->text(QStringLiteral("n")), QString::fromUtf8(name));
    }
    EXPECT_EQ(varietyOf(db(), "seed_inventory", QStringLiteral("packet")), QStringLiteral("sweet-cw"));
    for (const char* gone : {"L-pepper", "L-bell", "L-jal", "L-chili", "hab"})
        EXPECT_TRUE(hasTombstone(db(), "crops", QString::fromLatin1(gone))) << gone;
    EXPECT_TRUE(db().crops().findById(QStringLiteral("own")));
    EXPECT_EQ(loader.consolidatePepperCrops(), 0);
}

TEST_F(LegacyPepperTest, WithOnlySweetPepperEverythingGoesThere) {
    db().execute(QStringLiteral("UPDATE varieties SET crop_id = 'sweet' WHERE crop_id = 'hot'"));
    db().execute(QStringLiteral("UPDATE crops SET name = 'Paprika' WHERE id = 'hot'"));
    EXPECT_EQ(loader.consolidatePepperCrops(), 4);
    EXPECT_EQ(countOf(db(), QStringLiteral(
                                "SELECT COUNT(*) FROM plantings p JOIN varieties v ON v.id = p.variety_id "
                                "WHERE v.crop_id NOT IN ('sweet', 'own', 'hab')")),
              0);
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM plantings")), plantingCount);
}

TEST(PepperConsolidationTest, NothingToDoWithoutTargetsAndBadFilesWriteNothing) {
    TempDatabase temp;
    ScopedAssetRoot assets{vd::AssetFolder::sourceFolder()};
    addCrop(temp.db(), {.id = QStringLiteral("L"), .name = QStringLiteral("Pepper")});
    EXPECT_EQ(SeedLoader(temp.db()).consolidatePepperCrops(), 0);

    RepairAssets broken;
    broken.write("pepper_consolidation.json", Json{{"legacy_crops", Json::array({"Pepper"})}, {"hot", 3}});
    addCrop(temp.db(), {.id = QStringLiteral("H"), .name = QStringLiteral("Hot pepper")});
    EXPECT_THROW(SeedLoader(temp.db()).consolidatePepperCrops(), SeedFileError);
    EXPECT_TRUE(temp.db().crops().findById(QStringLiteral("L")));
}

} // namespace
} // namespace vd
