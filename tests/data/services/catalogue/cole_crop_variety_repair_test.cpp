/*
 * Checks the repair that takes catalogue varieties filed under the wrong cole crop and puts them
 * where they belong. A variety's id names its crop, but the shipped catalogue can overrule it. The
 * repair either moves the variety or folds it into one of the same name already there, and creates
 * the target crop if it is missing. Each test files some varieties, runs the repair and then looks
 * up which crop each one belongs to; several run it again to see that nothing is left to do.
 */
#include "data/services/catalogue/seed_loader.h"
#include "platform/asset_folder.h"
#include "support/catalogue_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class ColeCropRepairTest : public CatalogueTest {
protected:
    // Gives an empty string for a variety that no longer exists, so a comparison with a crop id
    // fails cleanly.
    QString cropOf(const char* varietyId) {
        const auto v = db().varieties().findById(QString::fromLatin1(varietyId));
        return v ? v->cropId : QString();
    }

    // temp belongs to the base class and is therefore built before the loader that uses it.
    SeedLoader loader{temp.db()};
};

TEST_F(ColeCropRepairTest, MovesOrFoldsMisfiledVarietiesAndLeavesTheRest) {
    ScopedAssetRoot shipped(vd::AssetFolder::sourceFolder());
    crop("cab", "Cabbage");
    crop("bro", "Broccoli");
    crop("kale", "Kale");
    crop("col", "Collard greens");
    crop("raab", "Broccoli raab (Rapini)");
    // The id says broccoli but the row sits under Cabbage, and Broccoli has no Marathon yet, so
    // this one is moved.
    variety("preset-var-broccoli-marathon", "cab", "Marathon");
    variety("kale-own", "kale", "LACINATO");
    // Kale already has a "LACINATO". Names are compared without regard to case, so this row is
    // folded into kale-own instead of being moved beside it.
    variety("preset-var-kale-lacinato", "col", "Lacinato");
    variety("preset-var-broccoli-belstar", "bro", "Belstar");
    // The raab ids also begin with "preset-var-broccoli-", so a plain prefix test would wrongly
    // pull them into Broccoli.
    variety("preset-var-broccoli-raab-rapini", "raab", "Unspecified");
    variety("preset-var-broccoli-raab-rapini-sorrento", "raab", "Sorrento");
    variety("random-id", "cab", "Mine", SourceKind::user);
    variety("preset-var-broccolini", "cab", "Aspabroc"); // "broccolini" is not "broccoli" + "-"
    // The planting and the seed packet hang on the variety about to be folded away; both must end
    // up on kale-own.
    addPlanting(db(), {.id = QStringLiteral("p"), .varietyId = QStringLiteral("preset-var-kale-lacinato")});
    db().seedInventory().insert(SeedInventoryCompanion{
        .id = QStringLiteral("s"), .varietyId = QStringLiteral("preset-var-kale-lacinato")});

    // One variety moved plus one folded makes 2.
    EXPECT_EQ(loader.repairColeCropVarietyMisattribution(), 2);
    EXPECT_EQ(cropOf("preset-var-broccoli-marathon"), QStringLiteral("bro"));
    EXPECT_FALSE(db().varieties().findById(QStringLiteral("preset-var-kale-lacinato")));
    EXPECT_TRUE(hasTombstone(db(), "varieties", QStringLiteral("preset-var-kale-lacinato")));
    EXPECT_EQ(varietyOf(db(), "plantings", QStringLiteral("p")), QStringLiteral("kale-own"));
    EXPECT_EQ(varietyOf(db(), "seed_inventory", QStringLiteral("s")), QStringLiteral("kale-own"));
    for (const char* untouched :
         {"preset-var-broccoli-raab-rapini", "preset-var-broccoli-raab-rapini-sorrento"})
        EXPECT_EQ(cropOf(untouched), QStringLiteral("raab")) << untouched;
    EXPECT_EQ(cropOf("random-id"), QStringLiteral("cab"));
    EXPECT_EQ(cropOf("preset-var-broccolini"), QStringLiteral("cab"));
    EXPECT_EQ(cropOf("preset-var-broccoli-belstar"), QStringLiteral("bro"));
    EXPECT_EQ(loader.repairColeCropVarietyMisattribution(), 0);
}

// The reconciliation files Bilko under Napa cabbage by the shipped catalogue; its id still names
// Cabbage. The catalogue, not the id, says where it belongs.
TEST_F(ColeCropRepairTest, AVarietyTheCatalogueFilesUnderItsCropStays) {
    ScopedAssetRoot shipped(vd::AssetFolder::sourceFolder());
    crop("cab", "Cabbage");
    // This crop is called "Chinese cabbage", so its catalogue id is what ties it to Napa cabbage.
    // The next crop has no such id and is recognised by its name.
    addCrop(db(), {.id = QStringLiteral("napa"),
                   .name = QStringLiteral("Chinese cabbage"),
                   .catalogId = QStringLiteral("veg.napa-cabbage")});
    crop("napa-by-name", "Napa cabbage");
    variety("preset-var-cabbage-bilko", "napa", "Bilko");
    variety("preset-var-cabbage-michihili", "napa-by-name", "michihili");
    variety("preset-var-cabbage-golden-acre", "napa", "Golden Acre"); // shipped under Cabbage only
    addPlanting(db(), {.id = QStringLiteral("p"), .varietyId = QStringLiteral("preset-var-cabbage-bilko")});

    // The second pass shows that the result is stable: Golden Acre moves once, and Bilko is not
    // sent back to Cabbage on a later start.
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(loader.repairColeCropVarietyMisattribution(), start == 0 ? 1 : 0);
        EXPECT_EQ(cropOf("preset-var-cabbage-bilko"), QStringLiteral("napa"));
        EXPECT_EQ(cropOf("preset-var-cabbage-michihili"), QStringLiteral("napa-by-name"));
        EXPECT_EQ(cropOf("preset-var-cabbage-golden-acre"), QStringLiteral("cab"));
    }
}

TEST_F(ColeCropRepairTest, NothingMisfiledNeedsNoShippedFile) {
    RepairAssets none; // an empty asset folder
    crop("bro", "Broccoli");
    crop("raab", "Broccoli raab (Rapini)");
    variety("preset-var-broccoli-belstar", "bro", "Belstar");
    // The broccoli prefix makes these look misfiled at first sight, yet ruling that out must not
    // need the catalogue either.
    variety("preset-var-broccoli-raab-rapini", "raab", "Unspecified");
    variety("preset-var-broccoli-raab-rapini-sorrento", "raab", "Sorrento");
    EXPECT_EQ(loader.repairColeCropVarietyMisattribution(), 0);
}

TEST_F(ColeCropRepairTest, CreatesTheMissingCropFromTheShippedCatalogue) {
    ScopedAssetRoot shipped(vd::AssetFolder::sourceFolder());
    crop("cab", "Cabbage");
    variety("preset-var-broccoli-marathon", "cab", "Marathon");
    addPlanting(db(),
                {.id = QStringLiteral("p"), .varietyId = QStringLiteral("preset-var-broccoli-marathon")});

    // The count covers the variety that moved, not the crop created for it.
    EXPECT_EQ(loader.repairColeCropVarietyMisattribution(), 1);
    const auto broccoli = db().crops().findById(QStringLiteral("preset-crop-broccoli"));
    ASSERT_TRUE(broccoli);
    EXPECT_EQ(broccoli->name, QStringLiteral("Broccoli"));
    // The new crop arrives complete, under its shipped ids: care template, default variety and
    // lifecycle rules.
    EXPECT_EQ(broccoli->defaultCareTemplateId, QStringLiteral("preset-tmpl-broccoli"));
    EXPECT_TRUE(db().varieties().findById(QStringLiteral("preset-var-broccoli")));
    EXPECT_GT(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM lifecycle_rules WHERE care_template_id = "
                                           "'preset-tmpl-broccoli' AND id LIKE 'preset-clr-broccoli-%'")),
              0);
    EXPECT_EQ(cropOf("preset-var-broccoli-marathon"), QStringLiteral("preset-crop-broccoli"));
}

// Broccoli is looked for by name. "Calabrese" does not match, so the repair tries to create the
// crop and finds its id taken. The Copenhagen move from Collard greens to Cabbage would be valid
// on its own, but it must be undone as well: the repair applies all its moves or none.
TEST_F(ColeCropRepairTest, AnIdTakenByARenamedCropRollsEverythingBack) {
    ScopedAssetRoot shipped(vd::AssetFolder::sourceFolder());
    crop("preset-crop-broccoli", "Calabrese");
    crop("cab", "Cabbage");
    crop("col", "Collard greens");
    variety("preset-var-broccoli-marathon", "cab", "Marathon");
    variety("preset-var-cabbage-copenhagen", "col", "Copenhagen");
    EXPECT_ANY_THROW(loader.repairColeCropVarietyMisattribution());
    EXPECT_EQ(cropOf("preset-var-cabbage-copenhagen"), QStringLiteral("col"));
    EXPECT_EQ(cropOf("preset-var-broccoli-marathon"), QStringLiteral("cab"));
}

} // namespace
} // namespace vd
