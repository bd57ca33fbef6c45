#include "data/services/catalogue/catalogue_repair_fixture.h"
#include "data/services/catalogue/seed_loader.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::CatalogueRows;
using test::RepairAssets;

class IdentityRepairsTest : public ::testing::Test {
protected:
    IdentityRepairsTest()
        : rows(temp.db()) {
        assets.write("crops.json", OrderedJson::parse(R"J({"crops": [
            {"name": "Tomato", "catalog_id": "veg.tomato"},
            {"name": "Napa cabbage", "catalog_id": " veg.napa-cabbage "},
            {"name": "Cabbage", "catalog_id": "veg.cabbage"},
            {"name": "Endive"},
            {"name": "Scallion", "catalog_id": "veg.scallion"}
        ]})J"));
        assets.write("legacy_catalog_ids.json", OrderedJson::parse(R"J({"mapped": {
            "Tomato (lycopersicum)": {"catalog_id": "veg.tomato", "latin": "Solanum lycopersicum"},
            "Goober": {"catalog_id": "veg.peanut", "latin": "Arachis hypogaea"},
            "Love apple": {"catalog_id": "veg.tomato"}
        }})J"));
        assets.write("crop_name_repair.json", OrderedJson::parse(R"J({"renames": []})J"));
    }
    SeedLoader loader() { return SeedLoader(temp.db()); }
    QString catalogId(const QString& cropId) {
        return rows.text(QStringLiteral("SELECT catalog_id FROM crops WHERE id = ?"), {cropId});
    }

    test::TempDatabase temp;
    RepairAssets assets;
    CatalogueRows rows;
};

TEST_F(IdentityRepairsTest, StampsPresetCropsByIdThenShippedNameThenLegacyName) {
    rows.crop("preset-crop-veg.cabbage", "Old cabbage name"); // by id, whatever its name
    rows.crop("c2", "  NAPA CABBAGE ");                       // by shipped name key, trimmed id
    rows.crop("c3", "Tomato (lycopersicum)", QString("solanum lycopersicum ")); // legacy, latin matches
    rows.crop("c4", "Tomato (lycopersicum)", QString("Solanum pennellii"));     // legacy, latin differs
    rows.crop("c6", "Goober", QString("Arachis hypogaea"));                     // legacy id not shipped
    rows.crop("c7", "Tomato", {}, "user");                                      // not preset
    rows.crop("c8", "Tomato", {}, "preset", QString("veg.other"));              // already stamped
    rows.crop("c9", "Endive");                                                  // shipped without id

    EXPECT_EQ(loader().stampCatalogIds(true), 3);
    EXPECT_EQ(catalogId("c2"), "null");
    EXPECT_EQ(loader().stampCatalogIds(), 3);

    EXPECT_EQ(catalogId("preset-crop-veg.cabbage"), "veg.cabbage");
    EXPECT_EQ(catalogId("c2"), "veg.napa-cabbage");
    EXPECT_EQ(catalogId("c3"), "veg.tomato");
    EXPECT_EQ(catalogId("c4"), "null");
    EXPECT_EQ(catalogId("c6"), "null");
    EXPECT_EQ(catalogId("c7"), "null");
    EXPECT_EQ(catalogId("c8"), "veg.other");
    EXPECT_EQ(catalogId("c9"), "null");
    EXPECT_EQ(loader().stampCatalogIds(), 0);
}

TEST_F(IdentityRepairsTest, StampingCountsTheBlankLatinLegacyMatch) {
    rows.crop("c5", "Love apple", QString("  "));
    EXPECT_EQ(loader().stampCatalogIds(), 1);
    EXPECT_EQ(catalogId("c5"), "veg.tomato");
}

TEST_F(IdentityRepairsTest, StampingWithoutALegacyFileOrWithABrokenOneStillStamps) {
    rows.crop("c1", "Tomato");
    rows.crop("c2", "Tomato (lycopersicum)", QString("Solanum lycopersicum"));
    assets.writeText("legacy_catalog_ids.json", "{not json");
    EXPECT_EQ(loader().stampCatalogIds(), 1);
    assets.remove("legacy_catalog_ids.json");
    EXPECT_EQ(loader().stampCatalogIds(), 0);
    EXPECT_EQ(catalogId("c1"), "veg.tomato");
}

TEST_F(IdentityRepairsTest, StampingFailsWithoutTheCatalogue) {
    assets.remove("crops.json");
    EXPECT_THROW(loader().stampCatalogIds(), SeedFileError);
}

class ReparentTest : public IdentityRepairsTest {
protected:
    ReparentTest() {
        assets.write("variety_reparents.json", OrderedJson::parse(R"J({"reparents": [
            {"from_catalog_id": "veg.cabbage", "from_crop": "Cabbage", "to_catalog_id": "veg.napa-cabbage",
             "to_crop": "Napa cabbage", "variety": " bilko "},
            {"from_crop": "Lettuce", "to_crop": "Endive", "variety": "Frisée"},
            {"from_crop": "Cabbage", "to_catalog_id": "veg.cabbage", "variety": "Bilko"}
        ]})J"));
        rows.crop("cab", "Cabbage", {}, "preset", QString("veg.cabbage"));
        rows.crop("napa", "Chinese cabbage", {}, "preset", QString("veg.napa-cabbage"));
        rows.crop("let", "lettuce ");
        rows.crop("end", "Endive");
    }
    QString cropOf(const QString& varietyId) {
        return rows.text(QStringLiteral("SELECT crop_id FROM varieties WHERE id = ?"), {varietyId});
    }
};

TEST_F(ReparentTest, MovesCatalogueVarietiesAndLeavesUserOnesAndSameCropEntries) {
    rows.variety("bilko", "cab", "Bilko");
    rows.variety("bilko-user", "cab", "bilko", "user");
    rows.variety("frisee", "let", "frisée");
    EXPECT_EQ(loader().reparentCatalogVarieties(true), 2);
    EXPECT_EQ(cropOf("bilko"), "cab");
    EXPECT_EQ(loader().reparentCatalogVarieties(), 2);
    EXPECT_EQ(cropOf("bilko"), "napa");
    EXPECT_EQ(cropOf("bilko-user"), "cab");
    EXPECT_EQ(cropOf("frisee"), "end");
    EXPECT_EQ(loader().reparentCatalogVarieties(), 0);
}

TEST_F(ReparentTest, FoldsIntoTheTargetsVarietyKeepingEveryUserRow) {
    rows.variety("bilko", "cab", "Bilko");
    rows.variety("bilko-napa", "napa", "BILKO");
    rows.planting("p1", "bilko");
    rows.seedPacket("s1", "bilko");
    EXPECT_EQ(loader().reparentCatalogVarieties(), 1);
    EXPECT_EQ(rows.count(QStringLiteral("SELECT COUNT(*) FROM varieties WHERE id = 'bilko'")), 0);
    EXPECT_EQ(rows.tombstones("varieties", "bilko"), 1);
    EXPECT_EQ(rows.text(QStringLiteral("SELECT variety_id FROM plantings WHERE id = 'p1'")), "bilko-napa");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT variety_id FROM seed_inventory WHERE id = 's1'")),
              "bilko-napa");
}

// "into": a synonym folds into the variety it names, under another crop or its own (a placeholder
// into the crop's "Unspecified"); without that variety it moves under the name.
TEST_F(ReparentTest, IntoFoldsASynonymIntoTheVarietyItNames) {
    assets.write("variety_reparents.json", OrderedJson::parse(R"J({"reparents": [
        {"from_crop": "Cabbage", "to_catalog_id": "veg.napa-cabbage", "variety": "Cinder", "into": "Bilko"},
        {"from_crop": "Cabbage", "to_crop": "Cabbage", "variety": "Common Cabbage", "into": "Unspecified"},
        {"from_crop": "Lettuce", "to_crop": "Endive", "variety": "Old name", "into": "New name"}
    ]})J"));
    rows.variety("cinder", "cab", "Cinder");
    rows.variety("bilko-napa", "napa", "Bilko");
    rows.variety("common", "cab", "Common cabbage");
    rows.variety("cab-default", "cab", "Unspecified");
    rows.variety("old", "let", "Old name");
    rows.planting("p1", "cinder");
    rows.planting("p2", "common");
    rows.planting("p3", "old");
    EXPECT_EQ(loader().reparentCatalogVarieties(true), 3);
    EXPECT_EQ(loader().reparentCatalogVarieties(), 3);
    EXPECT_EQ(rows.text(QStringLiteral("SELECT variety_id FROM plantings WHERE id = 'p1'")), "bilko-napa");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT variety_id FROM plantings WHERE id = 'p2'")), "cab-default");
    EXPECT_EQ(rows.tombstones("varieties", "cinder"), 1);
    EXPECT_EQ(rows.tombstones("varieties", "common"), 1);
    // Kept with its id and plantings, under the name the catalogue lists it by.
    EXPECT_EQ(rows.text(QStringLiteral("SELECT variety_id FROM plantings WHERE id = 'p3'")), "old");
    EXPECT_EQ(cropOf("old"), "end");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT name FROM varieties WHERE id = 'old'")), "New name");
    EXPECT_EQ(loader().reparentCatalogVarieties(), 0);
}

TEST_F(ReparentTest, InnerWhiteSpaceMattersForReparenting) {
    rows.variety("v", "cab", "Bil  ko");
    assets.write("variety_reparents.json", OrderedJson::parse(R"J({"reparents": [
        {"from_crop": "Cabbage", "to_crop": "Endive", "variety": "Bil ko"}]})J"));
    EXPECT_EQ(loader().reparentCatalogVarieties(), 0);
}

TEST_F(ReparentTest, MissingOrUnusableFilesGiveNothingButBadEntriesFail) {
    rows.variety("bilko", "cab", "Bilko");
    assets.remove("variety_reparents.json");
    EXPECT_EQ(loader().reparentCatalogVarieties(), 0);
    assets.writeText("variety_reparents.json", "[1, 2]");
    EXPECT_EQ(loader().reparentCatalogVarieties(), 0);
    assets.writeText("variety_reparents.json", "{\"other\": 1}");
    EXPECT_EQ(loader().reparentCatalogVarieties(), 0);
    assets.writeText("variety_reparents.json", "{\"reparents\": {\"a\": 1}}");
    EXPECT_ANY_THROW(loader().reparentCatalogVarieties());
    assets.writeText("variety_reparents.json", "{\"reparents\": [7]}");
    EXPECT_ANY_THROW(loader().reparentCatalogVarieties());
}

TEST_F(IdentityRepairsTest, ClearsNamedVarietyLatinsByCollapsedKeys) {
    assets.write("crop_name_repair.json", OrderedJson::parse(R"J({"renames": [], "clear_variety_latin": [
        {"crop": "Sweet  pepper", "variety": "california wonder", "was": "Capsicum  chinense"},
        {"crop": "Tomato", "variety": "Roma"}
    ]})J"));
    rows.crop("sp", " sweet pepper");
    rows.crop("t", "Tomato");
    rows.variety("cw", "sp", "California   Wonder", "preset", QString("capsicum chinense"));
    rows.variety("cw2", "sp", "California Wonder", "vendor", QString("Capsicum annuum"));
    rows.variety("cw-user", "sp", "California Wonder", "user", QString("Capsicum chinense"));
    rows.variety("roma", "t", "Roma", "preset", QString(""));
    rows.variety("roma2", "t", "roma", "preset", {});

    EXPECT_EQ(loader().repairVarietyLatins(true), 2);
    EXPECT_EQ(loader().repairVarietyLatins(), 2);
    EXPECT_EQ(rows.text(QStringLiteral("SELECT latin_name FROM varieties WHERE id = 'cw'")), "null");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT latin_name FROM varieties WHERE id = 'cw2'")),
              "Capsicum annuum");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT latin_name FROM varieties WHERE id = 'cw-user'")),
              "Capsicum chinense");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT latin_name FROM varieties WHERE id = 'roma'")), "null");
    EXPECT_EQ(loader().repairVarietyLatins(), 0);
}

TEST_F(IdentityRepairsTest, VarietyLatinRepairNeedsItsFile) {
    assets.remove("crop_name_repair.json");
    EXPECT_THROW(loader().repairVarietyLatins(), SeedFileError);
}

// ---- Preset crop de-duplication

class PresetDedupTest : public IdentityRepairsTest {};

TEST_F(PresetDedupTest, ThePresetIdSurvivesEvenWithTheLargestId) {
    rows.crop("a1", "Kale", {}, "preset", {}, {}, true);
    rows.crop("a2", "Kale", QString(" brassica OLERACEA"), "preset", {}, {}, true);
    rows.crop("preset-crop-kale", "Kale", QString("Brassica oleracea"), "preset", QString("veg.kale"), {},
              true);
    rows.crop("u1", "Kale", {}, "user");
    rows.crop("k2", "kale");
    rows.variety("va", "a1", "Lacinato");
    rows.variety("vb", "preset-crop-kale", "lacinato");
    rows.variety("vc", "a2", "Lacinato ");
    rows.planting("p1", "va");
    temp.db().execute(QStringLiteral("INSERT INTO custom_feeding_programs (id, crop_id, stages_json) VALUES "
                                     "('f1', 'a1', '[]')"));

    EXPECT_EQ(loader().previewDedupePresetCropsCount(), 2);
    EXPECT_EQ(loader().dedupePresetCrops(true), 2);
    EXPECT_EQ(loader().dedupePresetCrops(), 2);

    EXPECT_EQ(rows.count(QStringLiteral("SELECT COUNT(*) FROM crops WHERE name = 'Kale'")),
              2); // survivor + user
    EXPECT_EQ(rows.text(QStringLiteral("SELECT variety_id FROM plantings WHERE id = 'p1'")), "vb");
    EXPECT_EQ(rows.tombstones("varieties", "va"), 1);
    EXPECT_EQ(rows.text(QStringLiteral("SELECT crop_id FROM varieties WHERE id = 'vc'")), "preset-crop-kale");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT crop_id FROM custom_feeding_programs WHERE id = 'f1'")),
              "preset-crop-kale");
    for (const char* gone : {"a1", "a2"}) {
        EXPECT_EQ(rows.tombstones("crops", gone), 1);
        EXPECT_EQ(rows.tombstones("care_templates", QString(gone) + "-care"), 1);
    }
    EXPECT_EQ(rows.text(QStringLiteral("SELECT catalog_id FROM crops WHERE id = 'preset-crop-kale'")),
              "veg.kale");
    EXPECT_EQ(loader().dedupePresetCrops(), 0);
}

TEST_F(PresetDedupTest, ConflictingLatinsOrCatalogueIdsStayApartButThePreviewCountsThem) {
    struct Case {
        const char* name;
        SqlValue latinA, latinB, idA, idB;
        int removed;
    };
    const std::vector<Case> cases{
        {"latins differ", QString("Allium cepa"), QString("Allium fistulosum"), {}, {}, 0},
        {"one latin blank", QString("Allium cepa"), QString(" "), {}, {}, 1},
        {"ids differ", {}, {}, QString("veg.a"), QString("veg.b"), 0},
        {"one id absent", {}, {}, QString("veg.a"), {}, 1},
    };
    for (const auto& c : cases) {
        test::TempDatabase db;
        CatalogueRows r(db.db());
        r.crop("x1", "Onion", c.latinA, "preset", c.idA);
        r.crop("x2", "Onion", c.latinB, "preset", c.idB);
        SeedLoader l(db.db());
        EXPECT_EQ(l.previewDedupePresetCropsCount(), 1) << c.name;
        EXPECT_EQ(l.dedupePresetCrops(true), c.removed) << c.name;
        EXPECT_EQ(l.dedupePresetCrops(), c.removed) << c.name;
        // Without a preset id among them the smallest id survives.
        EXPECT_EQ(r.count(QStringLiteral("SELECT COUNT(*) FROM crops WHERE id = 'x1'")), 1) << c.name;
    }
}

TEST_F(PresetDedupTest, NothingDuplicatedChangesNothing) {
    rows.crop("a", "Leek");
    rows.crop("b", "leek");
    EXPECT_EQ(loader().dedupePresetCrops(), 0);
    EXPECT_EQ(loader().previewDedupePresetCropsCount(), 0);
}

// ---- Curated crop-name repairs

class CropNameRepairTest : public IdentityRepairsTest {
protected:
    void repairFile(const char* json) { assets.write("crop_name_repair.json", OrderedJson::parse(json)); }
    QString nameOf(const QString& id) {
        return rows.text(QStringLiteral("SELECT name FROM crops WHERE id = ?"), {id});
    }
};

TEST_F(CropNameRepairTest, RenamesSkipTakenNamesUsersOwnCropsAndOtherLatins) {
    repairFile(R"J({"renames": [
        {"from": " Corn ", "to": "Sweet corn", "latin": " ZEA MAYS "},
        {"from": "Zucchini", "to": "Summer squash"},
        {"from": "Chard", "to": "CHARD"},
        {"from": "Collards", "to": "Collard greens"},
        {"from": "Bok choy", "to": "Bok choy / Asian greens", "latin": "Brassica rapa"},
        {"from": "Okra", "to": "Lady finger"}
    ]})J");
    rows.crop("corn", "corn", QString("Zea mays"));
    rows.crop("zuc", "Zucchini");
    rows.crop("sq", "Summer Squash");
    rows.crop("chard", "Chard");
    rows.crop("col", "Collards", {}, "user", {}, QString("  "));
    rows.crop("bok", "Bok choy", QString("Brassica oleracea"));
    rows.crop("okra", "Okra", {}, "user", {}, QString("inat:123"));

    EXPECT_EQ(loader().repairCropNames(true), 2);
    EXPECT_EQ(nameOf("corn"), "corn");
    EXPECT_EQ(loader().repairCropNames(), 2);
    EXPECT_EQ(nameOf("corn"), "Sweet corn");
    EXPECT_EQ(nameOf("zuc"), "Zucchini");
    EXPECT_EQ(nameOf("chard"), "Chard");
    EXPECT_EQ(nameOf("col"), "Collards");
    EXPECT_EQ(nameOf("bok"), "Bok choy");
    EXPECT_EQ(nameOf("okra"), "Lady finger");
}

TEST_F(CropNameRepairTest, LatinClearancesMatchTheNameExactly) {
    repairFile(R"J({"renames": [], "clear_crop_latin": [
        {"name": " Borage ", "was": "Borago  officinalis"},
        {"name": "Yarrow"}
    ]})J");
    rows.crop("b1", "Borage", QString("borago officinalis"));
    rows.crop("b2", "Borage", QString("Borago pygmaea"));
    rows.crop("b3", "borage", QString("Borago officinalis"));
    rows.crop("y1", "Yarrow", QString("Achillea"));
    rows.crop("y2", "Yarrow", QString("  "));
    EXPECT_EQ(loader().repairCropNames(), 2);
    EXPECT_EQ(rows.text(QStringLiteral("SELECT latin_name FROM crops WHERE id = 'b1'")), "null");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT latin_name FROM crops WHERE id = 'b2'")), "Borago pygmaea");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT latin_name FROM crops WHERE id = 'b3'")),
              "Borago officinalis");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT latin_name FROM crops WHERE id = 'y1'")), "null");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT latin_name FROM crops WHERE id = 'y2'")), "  ");
}

TEST_F(CropNameRepairTest, CuratedMergesFoldTheDonorAndKeepItsNameAsAlternative) {
    repairFile(R"J({"renames": [], "merges": [
        {"from": "Green onion", "into": "Scallion", "from_latin": "Allium fistulosum", "set_aka": "Bunching onion"},
        {"from": "Spring onion", "into": "Scallion"},
        {"from": "Coriander", "into": "Scallion"},
        {"from": "Mine", "into": "Scallion"}
    ]})J");
    rows.crop("sc", "Scallion", QString("Allium fistulosum"), "preset", QString("veg.scallion"), {}, true);
    rows.crop("go-other", "Green onion", QString("Allium cepa"));
    rows.crop("go", "green  onion", QString("allium fistulosum"), "api", {}, {}, true);
    rows.crop("so", "Spring onion");
    rows.crop("cor", "Coriander", {}, "preset", QString("veg.tomato")); // names another shipped crop
    rows.crop("mine", "Mine", {}, "user");
    rows.variety("sc-w", "sc", "White Lisbon");
    rows.variety("go-w", "go", "white  lisbon");
    rows.variety("go-u", "go", "White Lisbon", "user");
    rows.variety("go-x", "go", "Ishikura");
    rows.planting("p1", "go-w");
    rows.seedPacket("s1", "go-w");

    EXPECT_EQ(loader().repairCropNames(true), 2);
    EXPECT_EQ(loader().repairCropNames(), 2);

    EXPECT_EQ(rows.tombstones("crops", "go"), 1);
    EXPECT_EQ(rows.tombstones("care_templates", "go-care"), 1);
    for (const char* id : {"go-other", "cor", "mine"})
        EXPECT_EQ(rows.count(QStringLiteral("SELECT COUNT(*) FROM crops WHERE id = ?"), {QString(id)}), 1)
            << id;
    EXPECT_EQ(rows.text(QStringLiteral("SELECT variety_id FROM plantings WHERE id = 'p1'")), "sc-w");
    EXPECT_EQ(rows.tombstones("varieties", "go-w"), 1);
    EXPECT_EQ(rows.text(QStringLiteral("SELECT variety_id FROM seed_inventory WHERE id = 's1'")), "sc-w");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT crop_id FROM varieties WHERE id = 'go-u'")), "sc");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT crop_id FROM varieties WHERE id = 'go-x'")), "sc");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT also_known_as FROM crops WHERE id = 'sc'")),
              "Bunching onion, green  onion, Spring onion");
    EXPECT_EQ(loader().repairCropNames(), 0);
}

TEST_F(CropNameRepairTest, ABrokenRepairFileFailsTheStep) {
    for (const char* text : {"{}", "{\"renames\": 3}", "{\"renames\": [{\"from\": \"a\"}]}", "nope"}) {
        assets.writeText("crop_name_repair.json", text);
        EXPECT_ANY_THROW(loader().repairCropNames()) << text;
    }
}

TEST_F(CropNameRepairTest, MislabeledRenameOnlyWhenTheNewNameIsFree) {
    rows.crop("cb", "Coral Bells (scandens)");
    rows.crop("wg", "Wild Ginger (zerumbet)");
    rows.crop("zg", "Zerumbet ginger");
    EXPECT_EQ(loader()._renameMislabeledCrop("Coral Bells (scandens)", "Cup-and-saucer vine"), 1);
    EXPECT_EQ(nameOf("cb"), "Cup-and-saucer vine");
    EXPECT_EQ(loader()._renameMislabeledCrop("Wild Ginger (zerumbet)", "Zerumbet ginger"), 0);
    EXPECT_EQ(loader()._renameMislabeledCrop("Nothing", "Else"), 0);
}

TEST_F(CropNameRepairTest, CapitalisesOnlyALeadingLowerCaseLetter) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"tomato cherry", "Tomato cherry"},
        {"éclair bean", "Éclair bean"},
        {"Kale", "Kale"},
        {"3 sisters", "3 sisters"},
        {" leek", " leek"},
        {"'x' pea", "'x' pea"},
    };
    int i = 0;
    for (const auto& [before, after] : cases)
        rows.crop(QString("c%1").arg(i++), QString::fromUtf8(before));
    EXPECT_EQ(loader()._capitalizeCropNames(), 2);
    i = 0;
    for (const auto& [before, after] : cases)
        EXPECT_EQ(nameOf(QString("c%1").arg(i++)), QString::fromUtf8(after)) << before;
}

} // namespace
} // namespace vd
