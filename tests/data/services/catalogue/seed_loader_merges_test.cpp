/*
 * Tests the routines that fold duplicate crops and duplicate plantings together, running them
 * against temporary databases filled row by row. Crop tests first write small JSON catalogue and
 * repair files, then add a survivor and a loser, call a merge routine and read back rows,
 * references and tombstones. Planting tests vary one property at a time and check which rows stay.
 * Some tests add a trigger that refuses a delete, to see what a failed merge leaves behind. Return
 * values matter throughout: they count merged rows, not rows looked at.
 */
#include "data/helpers/crash_log.h"
#include "data/services/catalogue/crop_admin_service.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/custom_feeding_programs_table.h"
#include "data/tables/garden_staples_table.h"
#include "data/tables/reminders_table.h"
#include "platform/clock.h"
#include "support/catalogue_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;
using Json = nlohmann::ordered_json;

// Expected results further down depend on these exact entries. Tomato has no catalogue id, while
// the two beets have one each, so "Beet (vulgaris)" counts as a shipped crop in its own right and
// not just as another spelling of "Beet". Changing a name or id here changes which crops may
// merge.
void writeMergeAssets(const RepairAssets& assets) {
    const Json rules = Json::array();
    assets.write("crops.json", Json{{"crops", Json::array({
                                                  Json{{"name", "Tomato"},
                                                       {"category", "vegetable"},
                                                       {"is_perennial", false},
                                                       {"rules", rules}},
                                                  Json{{"name", "Beet"},
                                                       {"category", "vegetable"},
                                                       {"is_perennial", false},
                                                       {"rules", rules},
                                                       {"catalog_id", "cat-beet"}},
                                                  Json{{"name", "Beet (vulgaris)"},
                                                       {"category", "vegetable"},
                                                       {"is_perennial", false},
                                                       {"rules", rules},
                                                       {"catalog_id", "cat-bv"}},
                                              })}});
    // Listing this latin name stops crops from merging merely because they share it. The
    // imported-duplicates test relies on it: Beet and Chard both carry Beta vulgaris and must stay
    // two crops.
    assets.write("crop_name_repair.json",
                 Json{{"merge_by_latin", {{"never_merge_latin", Json::array({"Beta vulgaris"})}}}});
    // The pepper case in the matrix depends on two of these entries: its loser is the legacy crop
    // "Chili pepper", and its shared variety "Fresno" is listed as hot, which matches the survivor
    // "Hot pepper".
    assets.write("pepper_consolidation.json", Json{{"legacy_crops", Json::array({"Chili pepper"})},
                                                   {"hot", Json::array({"Fresno"})},
                                                   {"manual_hot", Json::array()},
                                                   {"sweet", Json::array({"Bell"})},
                                                   {"manual_sweet", Json::array()},
                                                   {"drop_varieties", Json::array({"Mixed"})},
                                                   {"unspecified_target", Json::object()}});
}

// One routine merging a loser crop into a survivor crop, and how it treats the loser's varieties:
// A (same name as the survivor's variety under the case's key variant, carrying a planting, a
// seed packet, a wish and a plan), B (the user's own variety of the survivor variety's name, with
// a planting) and C (a name the survivor lacks).
struct MergeCase {
    const char* routine;
    CropSpec survivor;
    CropSpec loser;
    const char* survivorVariety;
    // Name given to A. It differs from survivorVariety only in case or spacing, so it probes how
    // strictly the routine compares variety names.
    const char* variantName;
    // True when A must be deleted and its rows handed to the survivor's variety. False when A must
    // live on under the survivor crop with its rows still attached.
    bool variantFolds;
    // Kept apart from variantFolds because B has exactly the survivor variety's name. If B stays,
    // the name cannot be the reason; its user source is what sets it apart.
    bool userVarietyFolds;
    // True when moving a planting must also set its updatedAt to the current clock time. False
    // when the old time must remain.
    bool stampsUpdatedAt;
    bool tombstonesTemplateRules;
    // Runs the routine on the given database and returns its count of merged crops, which the
    // matrix expects to be 1.
    std::function<int(GardenDatabase&)> run;
};

int anySource(GardenDatabase& db) {
    return SeedLoader(db).dedupeAnySourceCrops();
}
// The alias is passed in a different case from the stored "Beet (vulgaris)", so the routine finds
// the loser only if it ignores case when matching names.
int crossName(GardenDatabase& db) {
    return SeedLoader(db).mergeCrossNameDuplicateCrop(QStringLiteral("Beet"),
                                                      {QStringLiteral("beet (VULGARIS)")});
}
int imported(GardenDatabase& db) {
    return SeedLoader(db).mergeImportedDuplicateCrops();
}
int byName(GardenDatabase& db) {
    return CropAdminService(db).mergeDuplicatesByName();
}
int pepper(GardenDatabase& db) {
    return SeedLoader(db).consolidatePepperCrops();
}
int habanero(GardenDatabase& db) {
    return SeedLoader(db).mergeHabaneroCropIntoHotPepper();
}

// Builds a preset crop without a latin name unless told otherwise. Tests that need a catalogue id,
// source reference or creation time set those fields on the returned spec before adding it.
CropSpec cropSpec(const char* id, const char* name, SourceKind source = SourceKind::preset,
                  std::optional<QString> latin = std::nullopt) {
    return CropSpec{
        .id = QString::fromLatin1(id), .name = QString::fromUtf8(name), .source = source, .latinName = latin};
}

TEST(CropMergeMatrixTest, EveryRoutineKeepsUserRowsAndTombstonesWhatItDeletes) {
    const auto latin = QStringLiteral("Solanum lycopersicum");
    // The leading space and mixed case have to be normalised away before this equals the
    // survivor's latin name. The crop names share nothing, so latin is the only link between the
    // two.
    CropSpec imports = cropSpec("L", "Love apple", SourceKind::user, QStringLiteral(" solanum LYCOPERSICUM"));
    // A source reference marks the crop as imported even though its source is user. The checks
    // below therefore treat it like a catalogue crop, whose care template goes away with it.
    imports.sourceRef = QStringLiteral("api:123");
    CropSpec alias = cropSpec("L", "Beet (vulgaris)");
    // This id belongs to "Beet" in crops.json. Without it the merge would be refused, because
    // "Beet (vulgaris)" is also a shipped name; CrossNameRespectsTheShippedName covers both
    // outcomes.
    alias.catalogId = QStringLiteral("cat-beet");
    // The rows record how the routines differ in comparing variety names. Against "Roma", the
    // any-source merge folds "ROMA" but leaves "Roma " with its trailing space alone, while the
    // imported merge also folds " roma  ". The any-source and pepper merges keep the user's own
    // variety as a separate row, and the others fold it.
    const std::vector<MergeCase> cases = {
        // routine, survivor, loser, survivor variety, A's name, A folds, B folds, stamps, rule tombstones
        {"any source: case-only difference folds",
         cropSpec("preset-crop-tomato", "Tomato", SourceKind::preset, latin),
         cropSpec("L", " tomato", SourceKind::user), "Roma", "ROMA", true, false, false, false, anySource},
        {"any source: trailing space stays apart", cropSpec("preset-crop-tomato", "Tomato"),
         cropSpec("L", "TOMATO", SourceKind::api), "Roma", "Roma ", false, false, false, false, anySource},
        {"cross name: alias crop", cropSpec("S", "Beet"), alias, "Detroit", "detroit", true, true, false,
         false, crossName},
        {"imported: same latin, collapsed variety key", cropSpec("S", "Tomato", SourceKind::preset, latin),
         imports, "Roma", " roma  ", true, true, false, false, imported},
        {"by name: full fold, stamped", cropSpec("a-tomato", "Tomato"),
         cropSpec("b-tomato", "tomato", SourceKind::user), "Roma", "rOMA", true, true, true, true, byName},
        {"pepper: legacy crop, normalised key", cropSpec("S", "Hot pepper"), cropSpec("L", "Chili pepper"),
         "Fresno", " FRESNO ", true, false, false, false, pepper},
        {"habanero: crop into its variety", cropSpec("S", "Hot pepper"), cropSpec("L", "Habanero"),
         "Habanero", "HABANERO", true, true, false, false, habanero},
    };

    for (const MergeCase& c : cases) {
        // Each routine runs twice on a new database, once normally and once with the final crop
        // delete refused, so success and rollback are checked from the same starting rows.
        for (const bool failing : {false, true}) {
            SCOPED_TRACE(std::string(c.routine) + (failing ? " (failing delete)" : ""));
            RepairAssets assets;
            writeMergeAssets(assets);
            TempDatabase temp;
            GardenDatabase& db = temp.db();
            // Freezes the time at 1000 so a planting stamped during the merge can be told from an
            // untouched one, which is expected to read 0.
            ScopedClock clock(catalogueTime(1000));
            const QString s = c.survivor.id, l = c.loser.id;
            addCrop(db, c.survivor);
            addCrop(db, c.loser);
            addVariety(
                db, {.id = QStringLiteral("s-v"), .cropId = s, .name = QString::fromUtf8(c.survivorVariety)});
            addVariety(db,
                       {.id = QStringLiteral("A"), .cropId = l, .name = QString::fromUtf8(c.variantName)});
            // Same name as the survivor's variety, letter for letter, but entered by the user.
            addVariety(db, {.id = QStringLiteral("B"),
                            .cropId = l,
                            .name = QString::fromUtf8(c.survivorVariety),
                            .source = SourceKind::user});
            addVariety(db, {.id = QStringLiteral("C"), .cropId = l, .name = QStringLiteral("Unique")});
            addPlanting(db, {.id = QStringLiteral("pA"), .varietyId = QStringLiteral("A")});
            addPlanting(db,
                        {.id = QStringLiteral("pB"), .varietyId = QStringLiteral("B"), .createdAt = 5000});
            // Adds a seed packet, a wish and a plan for A. The prefix "a" yields the ids a-seed,
            // a-wish and a-plan that are looked up after the merge.
            addVarietyKeepsakes(db, QStringLiteral("A"), QStringLiteral("a"));
            // The staple and the feeding program refer to the crop itself and not to a variety, so
            // they follow the survivor only if the routine repoints crop references as well.
            db.gardenStaples().insert(GardenStaplesCompanion{.id = QStringLiteral("g"), .cropId = l});
            db.customFeedingPrograms().insert(CustomFeedingProgramsCompanion{
                .id = QStringLiteral("f"), .cropId = l, .stagesJson = QStringLiteral("[]")});
            // The trigger refuses just the delete of the loser's crop row, so other steps of the
            // merge can succeed first and must then be undone. The id is written into the SQL text
            // because SQLite does not accept bound parameters inside a trigger.
            if (failing)
                db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON crops WHEN old.id = '%1' "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(l));

            if (failing) {
                // The error has to reach the caller. Afterwards the loser must still own three
                // varieties, A, B and C, with no tombstone written and the staple still pointing
                // at it.
                EXPECT_ANY_THROW(c.run(db));
                // One transaction: nothing of the merge is left behind.
                EXPECT_EQ(
                    countOf(db, QStringLiteral("SELECT COUNT(*) FROM varieties WHERE crop_id = ?"), {l}), 3);
                EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM deleted_rows")), 0);
                EXPECT_EQ(db.gardenStaples().findById(QStringLiteral("g"))->cropId, l);
                continue;
            }
            // One crop was merged. The varieties that moved or folded along the way do not add to
            // the count.
            EXPECT_EQ(c.run(db), 1);
            EXPECT_FALSE(db.crops().findById(l));
            EXPECT_TRUE(hasTombstone(db, "crops", l));
            // The user's own crop keeps its calendar: template and rules stay, as the care of
            // the varieties that moved; a catalogue crop's go with it.
            const QString loserTemplate = l + QStringLiteral("-tmpl");
            // Source alone does not decide this. The imported case has source user but also a
            // source reference, so it counts as not the user's own and its template must be
            // deleted and tombstoned.
            const bool usersOwn = c.loser.source == SourceKind::user && !c.loser.sourceRef;
            EXPECT_EQ(db.careTemplates().findById(loserTemplate).has_value(), usersOwn);
            EXPECT_EQ(db.lifecycleRules().findById(l + QStringLiteral("-rule")).has_value(), usersOwn);
            EXPECT_EQ(hasTombstone(db, "care_templates", loserTemplate), !usersOwn);
            EXPECT_EQ(hasTombstone(db, "lifecycle_rules", l + QStringLiteral("-rule")),
                      c.tombstonesTemplateRules && !usersOwn);
            // C now sits under a crop with a different care template. If the loser was the user's
            // own, C must point at the old template to keep its care; otherwise that template is
            // gone and C must hold no override.
            EXPECT_EQ(db.varieties().findById(QStringLiteral("C"))->careOverridesId,
                      usersOwn ? std::optional<QString>(loserTemplate) : std::nullopt);

            // Where A's planting, seed packet, wish and plan must point afterwards. For "ROMA"
            // that is s-v, since A is deleted; for "Roma " it is still A, which merely changes
            // crop.
            const QString aHome = c.variantFolds ? QStringLiteral("s-v") : QStringLiteral("A");
            EXPECT_EQ(db.varieties().findById(QStringLiteral("A")).has_value(), !c.variantFolds);
            // A tombstone goes with a real delete. If A survives, one here would mark a living row
            // as deleted.
            EXPECT_EQ(hasTombstone(db, "varieties", QStringLiteral("A")), c.variantFolds);
            for (const auto& [table, id] :
                 std::vector<std::pair<const char*, const char*>>{{"plantings", "pA"},
                                                                  {"seed_inventory", "a-seed"},
                                                                  {"wishlist_items", "a-wish"},
                                                                  {"perennial_plans", "a-plan"}})
                EXPECT_EQ(varietyOf(db, table, QString::fromLatin1(id)), aHome) << table;
            EXPECT_EQ(varietyOf(db, "plantings", QStringLiteral("pB")),
                      c.userVarietyFolds ? QStringLiteral("s-v") : QStringLiteral("B"));
            // A user variety that does not fold must still change crop, because the crop it
            // belonged to no longer exists.
            if (!c.userVarietyFolds) {
                EXPECT_EQ(db.varieties().findById(QStringLiteral("B"))->cropId, s);
            }
            EXPECT_EQ(db.varieties().findById(QStringLiteral("C"))->cropId, s);
            EXPECT_EQ(db.gardenStaples().findById(QStringLiteral("g"))->cropId, s);
            EXPECT_EQ(db.customFeedingPrograms().findById(QStringLiteral("f"))->cropId, s);
            // Checked on pA, whose variety either folded or moved. Only the by-name merge is
            // expected to stamp it with the frozen clock; after the other routines the planting
            // keeps its original time.
            EXPECT_EQ(db.plantings().findById(QStringLiteral("pA"))->updatedAt,
                      c.stampsUpdatedAt ? catalogueTime(1000) : catalogueTime(0));
        }
    }
}

// ---- Merging by name and latin: the choices that decide whether crops merge ----

class CropMergeChoiceTest : public ::testing::Test {
protected:
    // googletest constructs the whole fixture, loader included, before calling SetUp. The asset
    // files therefore exist from this point on, and the merges that read them have to be called
    // from the test bodies.
    void SetUp() override { writeMergeAssets(assets); }
    GardenDatabase& db() { return temp.db(); }
    bool exists(const char* id) { return db().crops().findById(QString::fromLatin1(id)).has_value(); }

    RepairAssets assets;
    // Must stay declared before loader: members are initialised in declaration order, and loader
    // takes its database from here. Destruction runs in reverse, so the database also outlives the
    // loader.
    TempDatabase temp;
    SeedLoader loader{temp.db()};
};

// Three pairs share a name apart from case. Basil stays as two crops because the latin names
// differ, while Mint and Sage merge, which gives the count of 2.
TEST_F(CropMergeChoiceTest, AnySourceLeavesDifferentLatinNamesAndPicksTheSurvivor) {
    addCrop(db(), cropSpec("x1", "Basil", SourceKind::user, QStringLiteral("Ocimum basilicum")));
    addCrop(db(), cropSpec("x2", "basil", SourceKind::user, QStringLiteral("Ocimum tenuiflorum")));
    addCrop(db(), cropSpec("m1", "Mint"));
    // Added after m1, yet this row must be the one left, so the preset id outweighs the order of
    // insertion.
    addCrop(db(), cropSpec("preset-crop-mint", "mint"));
    CropSpec early = cropSpec("z-early", "Sage", SourceKind::user);
    // The earlier creation time must decide the survivor here, since a-late comes first both by id
    // and by insertion.
    early.createdAt = -50;
    addCrop(db(), cropSpec("a-late", "sage", SourceKind::api));
    addCrop(db(), early);
    EXPECT_EQ(loader.dedupeAnySourceCrops(), 2);
    EXPECT_TRUE(exists("x1") && exists("x2"));
    EXPECT_TRUE(exists("preset-crop-mint"));
    EXPECT_TRUE(exists("z-early"));
}

TEST_F(CropMergeChoiceTest, CrossNameRespectsTheShippedName) {
    struct Case {
        const char* what;
        const char* aliasName;
        std::optional<QString> catalogId;
        bool merged;
    };
    // "Beet (vulgaris)" is a shipped crop of its own; "Beet (old)" is not.
    const Case cases[] = {
        {"no catalogue id, not a shipped name", "Beet (old)", std::nullopt, true},
        {"no catalogue id, a shipped name (ids not stamped yet)", "Beet (vulgaris)", std::nullopt, false},
        {"listed under the canonical name", "Beet (vulgaris)", QStringLiteral("cat-beet"), true},
        {"listed under its own name", "Beet (old)", QStringLiteral("cat-bv"), false},
        {"not listed, not a shipped name", "Beet (old)", QStringLiteral("cat-none"), true},
        {"not listed, a shipped name", "Beet (vulgaris)", QStringLiteral("cat-none"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDatabase fresh;
        addCrop(fresh.db(), cropSpec("S", "Beet"));
        CropSpec alias = cropSpec("L", c.aliasName);
        alias.catalogId = c.catalogId;
        addCrop(fresh.db(), alias);
        SeedLoader fl(fresh.db());
        // The alias list also contains the canonical name in lower case. The result must still be
        // 1 or 0, so the canonical crop is not counted as a duplicate of itself.
        EXPECT_EQ(fl.mergeCrossNameDuplicateCrop(QStringLiteral("Beet"),
                                                 {QString::fromLatin1(c.aliasName), QStringLiteral("beet")}),
                  c.merged ? 1 : 0);
        EXPECT_EQ(fresh.db().crops().findById(QStringLiteral("L")).has_value(), !c.merged);
    }
    // No crop was added to the fixture's own database in this test, so there is neither a survivor
    // nor a loser and the call has to return 0.
    EXPECT_EQ(loader.mergeCrossNameDuplicateCrop(QStringLiteral("Beet"), {QStringLiteral("Beet (vulgaris)")}),
              0);
}

// The user's own crop folded into the catalogue's keeps what the user put into it.
TEST_F(CropMergeChoiceTest, MergingTheUsersOwnCropKeepsTheUsersData) {
    addCrop(db(), cropSpec("preset-crop-tomato", "Tomato"));
    db().crops().update(
        CropsCompanion{.notes = QStringLiteral("Stake early."), .alsoKnownAs = QStringLiteral("Love apple")},
        QStringLiteral("id = 'preset-crop-tomato'"));
    // The trailing space and lower case do not keep this crop apart from "Tomato". Crop names are
    // compared more loosely here than variety names, where the same routine leaves "Roma " alone.
    addCrop(db(), cropSpec("mine", "tomato ", SourceKind::user));
    // Each field exercises a different way of combining: the notes are joined, the other names are
    // merged without repeating "Love apple" in another case, and the switched-off succession
    // setting must carry over to the survivor.
    db().crops().update(CropsCompanion{.notes = QStringLiteral("From grandma's seed."),
                                       .alsoKnownAs = QStringLiteral("Pomodoro, love APPLE"),
                                       .successionEnabled = false},
                        QStringLiteral("id = 'mine'"));
    db().careTemplates().update(CareTemplatesCompanion{.source = CareTemplateSource::user},
                                QStringLiteral("id = 'mine-tmpl'"));
    // Both crops bring a default variety of the same name. After the merge the survivor may have
    // only one default, so the loser's has to fold into this one.
    addVariety(db(), {.id = QStringLiteral("preset-var-tomato"),
                      .cropId = QStringLiteral("preset-crop-tomato"),
                      .name = QStringLiteral("Unspecified"),
                      .isDefault = true});
    addVariety(db(), {.id = QStringLiteral("my-default"),
                      .cropId = QStringLiteral("mine"),
                      .name = QStringLiteral("Unspecified"),
                      .source = SourceKind::user,
                      .isDefault = true});
    addVariety(db(), {.id = QStringLiteral("my-roma"),
                      .cropId = QStringLiteral("mine"),
                      .name = QStringLiteral("Roma"),
                      .source = SourceKind::user});
    addPlanting(db(), {.id = QStringLiteral("p"), .varietyId = QStringLiteral("my-roma")});
    // The bracketed tag contains the id of the rule mine-rule. The reminder is tied to that rule
    // through this text, so it can outlive the prune only while the rule still exists.
    insertRow(db(), "reminders",
              {{"id", QStringLiteral("r")},
               {"title", QStringLiteral("Sow")},
               {"status", QStringLiteral("pending")},
               {"notes", QStringLiteral("[lifecycle-mine-rule-2026]")}});

    ASSERT_EQ(loader.dedupeAnySourceCrops(), 1);
    // Pruning right after the merge proves that the rule was kept. Had the merge dropped
    // mine-rule, this reminder would count as orphaned and be removed.
    EXPECT_EQ(loader.pruneOrphanedLifecycleReminders(), 0);

    const Crop tomato = *db().crops().findById(QStringLiteral("preset-crop-tomato"));
    // The survivor's notes come first and the user's follow after a blank line, so neither text
    // overwrites the other.
    EXPECT_EQ(tomato.notes, QStringLiteral("Stake early.\n\nFrom grandma's seed."));
    // "love APPLE" matches a name already in the list once case is ignored, so just "Pomodoro" is
    // appended and the survivor's spelling stays.
    EXPECT_EQ(tomato.alsoKnownAs, QStringLiteral("Love apple, Pomodoro"));
    EXPECT_FALSE(tomato.successionEnabled);
    EXPECT_TRUE(db().careTemplates().findById(QStringLiteral("mine-tmpl")));
    EXPECT_TRUE(db().lifecycleRules().findById(QStringLiteral("mine-rule")));
    EXPECT_FALSE(hasTombstone(db(), "care_templates", QStringLiteral("mine-tmpl")));
    EXPECT_TRUE(db().reminders().findById(QStringLiteral("r")));
    const Variety roma = *db().varieties().findById(QStringLiteral("my-roma"));
    EXPECT_EQ(roma.cropId, tomato.id);
    // The moved variety now points directly at the user's old template, so it is still cared for
    // as the user set it up and not as the catalogue crop is.
    EXPECT_EQ(roma.careOverridesId, QStringLiteral("mine-tmpl"));
    EXPECT_EQ(countOf(db(),
                      QStringLiteral("SELECT COUNT(*) FROM varieties WHERE crop_id = ? AND is_default = 1"),
                      {tomato.id}),
              1);
    // A user variety normally stays separate in this routine, as B does in the matrix. The default
    // is the exception: it folds into the survivor's default and leaves a tombstone.
    EXPECT_TRUE(hasTombstone(db(), "varieties", QStringLiteral("my-default")));
}

// Six crops could lose their row to a shipped crop or stay, and only d1 and d2 merge. "My tomato"
// stays because the user made it and it has no source reference, d3 because its catalogue id
// belongs to another crop, and Beet and Chard because their latin name is on the never-merge list.
TEST_F(CropMergeChoiceTest, ImportedDuplicatesNeedOneShippedSurvivorAndKeepTheirNames) {
    const auto latin = QStringLiteral("Solanum lycopersicum");
    addCrop(db(), cropSpec("S", "Tomato", SourceKind::preset, latin));
    db().crops().update(CropsCompanion{.alsoKnownAs = QStringLiteral("Love Apple")},
                        QStringLiteral("id = 'S'"));
    addCrop(db(), cropSpec("own", "My tomato", SourceKind::user, latin));
    CropSpec dup1 = cropSpec("d1", "Pomodoro", SourceKind::api, latin);
    CropSpec dup2 = cropSpec("d2", "love apple", SourceKind::vendor, latin);
    CropSpec dup3 = cropSpec("d3", "Xitomatl", SourceKind::vendor, latin);
    dup3.catalogId = QStringLiteral("cat-beet"); // names another shipped crop
    for (const CropSpec& c : {dup1, dup2, dup3})
        addCrop(db(), c);
    // Written in a different case from the never-merge entry and from Chard's latin name, so that
    // list has to be compared without regard to case.
    addCrop(db(), cropSpec("b1", "Beet", SourceKind::preset, QStringLiteral("beta VULGARIS")));
    addCrop(db(), cropSpec("b2", "Chard", SourceKind::api, QStringLiteral("Beta vulgaris")));

    EXPECT_EQ(loader.mergeImportedDuplicateCrops(), 2);
    EXPECT_TRUE(exists("own") && exists("d3") && exists("b2"));
    // The merged crops' own names become other names of the survivor. "Pomodoro" is added, while
    // "love apple" is already there in another case and is not repeated.
    EXPECT_EQ(db().crops().findById(QStringLiteral("S"))->alsoKnownAs,
              QStringLiteral("Love Apple, Pomodoro"));
}

TEST(AlternativeNamesTest, AddAndMerge) {
    struct Add {
        std::optional<QString> stored;
        const char* name;
        std::optional<QString> expected;
    };
    // A name that is really added causes the list to be rewritten with uniform separators: "a ,b"
    // plus "C" gives "a, b, C". If the name is already listed, or is the crop's own name, the
    // stored text comes back exactly as it was, uneven spacing included. A blank name added to
    // nothing leaves nothing.
    const Add adds[] = {
        {std::nullopt, "  Pomodoro ", QStringLiteral("Pomodoro")},
        {QStringLiteral("a ,b"), "C", QStringLiteral("a, b, C")},
        {QStringLiteral("a ,Pomodoro"), "pomodoro", QStringLiteral("a ,Pomodoro")},
        {QStringLiteral("a ,b"), "TOMATO", QStringLiteral("a ,b")},
        {std::nullopt, "  ", std::nullopt},
    };
    // The crop name is passed with a trailing space, yet "TOMATO" must still be recognised as the
    // crop's own name, so both sides are trimmed and compared without case.
    for (const Add& a : adds)
        EXPECT_EQ(SeedLoader::addAka(a.stored, QString::fromUtf8(a.name), QStringLiteral("Tomato ")),
                  a.expected)
            << a.name;

    // Walking through the second list: "B" repeats b, "tomato" is the crop itself, c is added, the
    // blank entry is skipped and d is added.
    EXPECT_EQ(SeedLoader::mergeAka(QStringLiteral("a ,b"), QStringLiteral("B, tomato, c , ,d"),
                                   QStringLiteral("Tomato")),
              QStringLiteral("a, b, c, d"));
    // Lists made only of separators and blanks must give no value at all and not an empty string.
    EXPECT_EQ(SeedLoader::mergeAka(QStringLiteral(" , "), QStringLiteral(" "), QStringLiteral("Tomato")),
              std::nullopt);
}

// ---- Duplicate plantings ----

class PlantingMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        addCrop(db(), cropSpec("c", "Tomato"));
        addVariety(
            db(), {.id = QStringLiteral("v"), .cropId = QStringLiteral("c"), .name = QStringLiteral("Roma")});
    }
    GardenDatabase& db() { return temp.db(); }
    // Sorted by id so that the comparisons do not depend on the order in which SQLite returns the
    // rows. Expected lists therefore have to be in id order too.
    QStringList plantingIds() {
        QStringList ids;
        for (const auto& row : db().select(QStringLiteral("SELECT id FROM plantings ORDER BY id")))
            ids << row.text(QStringLiteral("id"));
        return ids;
    }

    TempDatabase temp;
    SeedLoader loader{temp.db()};
};

// The oldest planting of a kind is the anchor, and repeats up to and including 120 s after it fold
// into it. With saves at 0, 60, 121 and 150, the one at 121 is too late and becomes an anchor that
// takes 150, so two merge. With 0, 90 and 180, the last is only 90 s after its neighbour but 180 s
// after the anchor, so it stays.
TEST_F(PlantingMergeTest, ClustersAreMeasuredFromTheAnchor) {
    struct Case {
        const char* what;
        std::vector<PlantingSpec> plantings;
        int merged;
        // Ids expected to remain, in id order, since they are compared with a sorted query.
        QStringList left;
    };
    const auto p = [](const char* id, qint64 at) {
        return PlantingSpec{.id = QString::fromLatin1(id), .varietyId = QStringLiteral("v"), .createdAt = at};
    };
    // Only ten seconds from a, so time alone would merge them; the differing field has to be what
    // keeps them apart. The same holds for the transplanted case below.
    PlantingSpec archived = p("b", 10);
    archived.status = PlantingStatus::archived;
    PlantingSpec moved = p("b", 10);
    moved.transplanted = 50;
    // Two separate saves a minute apart: 5 at the front bed, 9 at the back fence.
    PlantingSpec five = p("a", 0), nine = p("b", 60);
    five.quantity = 5;
    nine.quantity = 9;
    PlantingSpec front = p("a", 0), back = p("b", 60);
    front.locationText = QStringLiteral("front bed");
    back.locationText = QStringLiteral("back fence");
    PlantingSpec here = p("a", 0), there = p("b", 60);
    here.propertyId = QStringLiteral("p1");
    there.propertyId = QStringLiteral("p2");
    PlantingSpec noted = p("a", 0), otherNote = p("b", 60);
    noted.notes = QStringLiteral("first");
    otherNote.notes = QStringLiteral("second");
    // Notes of nothing but spaces are treated like missing notes, so this pair is the one that
    // merges among the cases that vary the notes.
    PlantingSpec blank = p("a", 0), none = p("b", 60);
    blank.notes = QStringLiteral("  ");
    PlantingSpec same = five, again = p("c", 30);
    again.quantity = 5;
    // Two saves made in turn, each repeated: every repeat joins the oldest save of its own kind
    // within the window (5 at 0 s takes 30 s; 9 at 40 s takes 60 and 150 s; 5 at 130 s stays).
    PlantingSpec nineAgain = p("d", 40), fiveLate = p("e", 130), nineLate = p("f", 150);
    // At 40 s this is the oldest save with quantity 9, so d becomes the anchor although b was
    // inserted earlier and sorts before it. The save at 150 s is 110 s after d and folds in,
    // whereas e at 130 s is past the window of a.
    nineAgain.quantity = 9;
    fiveLate.quantity = 5;
    nineLate.quantity = 9;
    const std::vector<Case> cases = {
        {"empty", {}, 0, {}},
        {"one planting", {p("a", 0)}, 0, {QStringLiteral("a")}},
        {"0, 60, 120 s", {p("c", 120), p("a", 0), p("b", 60)}, 2, {QStringLiteral("a")}},
        {"0, 60, 121, 150 s",
         {p("a", 0), p("b", 60), p("c", 121), p("d", 150)},
         2,
         {QStringLiteral("a"), QStringLiteral("c")}},
        {"0, 90, 180 s", {p("a", 0), p("b", 90), p("c", 180)}, 1, {QStringLiteral("a"), QStringLiteral("c")}},
        {"status differs", {p("a", 0), archived}, 0, {QStringLiteral("a"), QStringLiteral("b")}},
        {"transplanted differs", {p("a", 0), moved}, 0, {QStringLiteral("a"), QStringLiteral("b")}},
        {"quantity differs", {five, nine}, 0, {QStringLiteral("a"), QStringLiteral("b")}},
        {"location text differs", {front, back}, 0, {QStringLiteral("a"), QStringLiteral("b")}},
        {"property differs", {here, there}, 0, {QStringLiteral("a"), QStringLiteral("b")}},
        {"notes differ", {noted, otherNote}, 0, {QStringLiteral("a"), QStringLiteral("b")}},
        {"blank notes are no notes", {blank, none}, 1, {QStringLiteral("a")}},
        {"a different row between two repeats",
         {same, nine, again},
         1,
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"two saves repeated in turn",
         {same, nine, again, nineAgain, fiveLate, nineLate},
         3,
         {QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("e")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own database, so plantings left over from one cannot become anchors
        // for the next.
        TempDatabase fresh;
        addCrop(fresh.db(), cropSpec("c", "Tomato"));
        addVariety(
            fresh.db(),
            {.id = QStringLiteral("v"), .cropId = QStringLiteral("c"), .name = QStringLiteral("Roma")});
        // The property cases refer to p1 and p2. Each property row names the profile, so the
        // profile is inserted first and the plantings last, an order that also holds up under
        // foreign key checks.
        insertRow(fresh.db(), "user_profile", {{"id", QStringLiteral("u")}});
        for (const char* property : {"p1", "p2"})
            insertRow(fresh.db(), "properties",
                      {{"id", QString::fromLatin1(property)}, {"user_profile_id", QStringLiteral("u")}});
        for (const PlantingSpec& planting : c.plantings)
            addPlanting(fresh.db(), planting);
        EXPECT_EQ(SeedLoader(fresh.db()).dedupeDuplicatePlantings(), c.merged);
        QStringList ids;
        for (const auto& row : fresh.db().select(QStringLiteral("SELECT id FROM plantings ORDER BY id")))
            ids << row.text(QStringLiteral("id"));
        EXPECT_EQ(ids, c.left);
    }
}

// Thousands of plantings of one variety and day saved in the same second, each save made twice:
// every repeat goes, every first save stays.
TEST_F(PlantingMergeTest, ThousandsSavedInOneSecondLoseOnlyTheirRepeats) {
    constexpr int kSaves = 1'000;
    QStringList left;
    // Groups the 2,000 inserts into one transaction, which spares SQLite a separate commit for
    // each of them.
    db().transaction([&] {
        for (int copy = 0; copy < 2; ++copy) {
            for (int i = 0; i < kSaves; ++i) {
                // Copy 1 of save 7 becomes r-0007 and its original a-0007. The zero padding makes
                // text order equal number order, so the list built in this loop matches the sorted
                // query; without it a-10 would come before a-2.
                const QString id =
                    QStringLiteral("%1-%2").arg(QChar(copy ? u'r' : u'a')).arg(i, 4, 10, QChar(u'0'));
                // The quantity pairs each repeat with its original. Within one copy every quantity
                // is different, so although all rows lie a second apart at most, only rows with
                // the same number may merge.
                addPlanting(db(),
                            {.id = id, .varietyId = QStringLiteral("v"), .createdAt = copy, .quantity = i});
                if (!copy)
                    left << id;
            }
        }
    });
    EXPECT_EQ(loader.dedupeDuplicatePlantings(), kSaves);
    EXPECT_EQ(plantingIds(), left);
}

// A repeat among years of plantings of the same variety, all saved in one go (an import) but
// started on other days: the search for repeats that leaves most of the garden unread finds it.
TEST_F(PlantingMergeTest, ARepeatIsFoundAmongManyPlantingsStartedOnOtherDays) {
    // Starts with "a", which sorts before all the ids beginning with o, so the list is already in
    // the order the query returns.
    QStringList left{QStringLiteral("a")};
    for (int i = 0; i < 40; ++i) {
        const QString id = QStringLiteral("o%1").arg(i, 2, 10, QChar(u'0'));
        // All forty are created within 39 seconds of each other, well inside the window. The start
        // day changed below is the only thing that keeps them from merging.
        addPlanting(db(), {.id = id, .varietyId = QStringLiteral("v"), .createdAt = i});
        // Moves each start back by a different multiple of three days, from 3 days for the first
        // row to 120 for the last, so no two of these rows share a start day with each other or
        // with a and b.
        db().execute(QStringLiteral("UPDATE plantings SET started_date = started_date - ? WHERE id = ?"),
                     {std::int64_t{(i + 1) * 3 * 86'400}, id});
        left << id;
    }
    // These two keep the same start day and are 45 s apart, which makes them the single pair to be
    // found.
    addPlanting(db(), {.id = QStringLiteral("a"), .varietyId = QStringLiteral("v"), .createdAt = 5});
    addPlanting(db(), {.id = QStringLiteral("b"), .varietyId = QStringLiteral("v"), .createdAt = 50});
    EXPECT_EQ(loader.dedupeDuplicatePlantings(), 1);
    EXPECT_EQ(plantingIds(), left);
}

// A start day stored in another type than the program writes is still read as that day: a repeat
// is found whether the search compares the days itself (a real) or reads every planting (a text).
TEST_F(PlantingMergeTest, ARepeatIsFoundWhateverTypeItsStartDayIsStoredIn) {
    struct Case {
        const char* what;
        const char* storedStart; // over the stored day, for the repeat; the original keeps its own
        const char* storedType;
    };
    // A no-break space keeps SQLite from taking the text for a number; the program trims it.
    const Case cases[] = {
        {"real", "started_date + 0.25", "real"},
        {"text", "char(160) || started_date", "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDatabase fresh;
        addCrop(fresh.db(), cropSpec("c", "Tomato"));
        addVariety(
            fresh.db(),
            {.id = QStringLiteral("v"), .cropId = QStringLiteral("c"), .name = QStringLiteral("Roma")});
        for (const char* id : {"a", "b"})
            addPlanting(fresh.db(), {.id = QString::fromLatin1(id),
                                     .varietyId = QStringLiteral("v"),
                                     .createdAt = id[0] == 'a' ? 0 : 30});
        // The replacement is an SQL expression that reads the old column value, so it is inserted
        // into the statement text. Bound as a parameter it would be stored as a plain string.
        fresh.db().execute(QStringLiteral("UPDATE plantings SET started_date = %1 WHERE id = 'b'")
                               .arg(QString::fromLatin1(c.storedStart)));
        // Guards the setup. A column's type affinity may convert a stored value, and if the row
        // ended up in the usual type after all, the merge below would succeed without testing
        // anything.
        ASSERT_EQ(fresh.db()
                      .selectFirst(QStringLiteral("SELECT typeof(started_date) t FROM plantings "
                                                  "WHERE id = 'b'"))
                      ->text(QStringLiteral("t")),
                  QString::fromLatin1(c.storedType));

        EXPECT_EQ(SeedLoader(fresh.db()).dedupeDuplicatePlantings(), 1);
        EXPECT_EQ(fresh.db().select(QStringLiteral("SELECT id FROM plantings")).size(), 1u);
        // The older row has to be the one left, which is also the one whose start day was not
        // altered.
        EXPECT_TRUE(fresh.db().plantings().findById(QStringLiteral("a")));
    }
}

TEST_F(PlantingMergeTest, EveryChildTableFollowsTheSurvivor) {
    insertRow(db(), "user_profile", {{"id", QStringLiteral("x")}});
    insertRow(db(), "properties", {{"id", QStringLiteral("x")}, {"user_profile_id", QStringLiteral("x")}});
    insertRow(db(), "treatment_types", {{"id", QStringLiteral("x")}});
    for (const char* zone : {"z1", "z2"})
        insertRow(db(), "zones", {{"id", QString::fromLatin1(zone)}});
    insertRow(db(), "soil_tests", {{"id", QStringLiteral("st")}});
    // The survivor's notes are only spaces and the loser has none, which still counts as equal, so
    // the two merge.
    addPlanting(
        db(),
        {.id = QStringLiteral("keep"), .varietyId = QStringLiteral("v"), .notes = QStringLiteral("  ")});
    addPlanting(db(), {.id = QStringLiteral("gone"), .varietyId = QStringLiteral("v"), .createdAt = 30});
    // Both plantings are linked to z1 and only the loser to z2. Simply repointing every link would
    // produce the z1 pair twice, so the shared one has to be dropped and the other moved.
    insertRow(db(), "planting_zones",
              {{"planting_id", QStringLiteral("keep")}, {"zone_id", QStringLiteral("z1")}});
    insertRow(db(), "planting_zones",
              {{"planting_id", QStringLiteral("gone")}, {"zone_id", QStringLiteral("z1")}});
    insertRow(db(), "planting_zones",
              {{"planting_id", QStringLiteral("gone")}, {"zone_id", QStringLiteral("z2")}});
    insertRow(db(), "soil_test_plantings",
              {{"planting_id", QStringLiteral("gone")}, {"soil_test_id", QStringLiteral("st")}});
    // Both plantings are rated for 2024, and there the survivor's rating must win. The loser's
    // 2023 rating has no counterpart and moves over with its id unchanged.
    insertRow(db(), "planting_year_ratings",
              {{"id", QStringLiteral("r-keep")},
               {"planting_id", QStringLiteral("keep")},
               {"year", std::int64_t{2024}},
               {"rating", QStringLiteral("good")}});
    insertRow(db(), "planting_year_ratings",
              {{"id", QStringLiteral("r-2024")},
               {"planting_id", QStringLiteral("gone")},
               {"year", std::int64_t{2024}},
               {"rating", QStringLiteral("poor")}});
    insertRow(db(), "planting_year_ratings",
              {{"id", QStringLiteral("r-2023")},
               {"planting_id", QStringLiteral("gone")},
               {"year", std::int64_t{2023}},
               {"rating", QStringLiteral("ok")}});
    // Row A exists on both sides and must keep the survivor's quantity of 4, neither replaced by 9
    // nor added up to 13. Row B exists only on the loser and moves.
    insertRow(db(), "planting_rows",
              {{"planting_id", QStringLiteral("keep")},
               {"row_label", QStringLiteral("A")},
               {"quantity", std::int64_t{4}}});
    insertRow(db(), "planting_rows",
              {{"planting_id", QStringLiteral("gone")},
               {"row_label", QStringLiteral("A")},
               {"quantity", std::int64_t{9}}});
    insertRow(db(), "planting_rows",
              {{"planting_id", QStringLiteral("gone")},
               {"row_label", QStringLiteral("B")},
               {"quantity", std::int64_t{2}}});

    const std::vector<std::pair<const char*, const char*>> byPlantingId = {
        {"mushroom_flushes", "planting_id"},     {"watering_events", "planting_id"},
        {"plant_diseases", "planting_id"},       {"inat_observations", "planting_id"},
        {"planting_loss_events", "planting_id"}, {"hydro_solution_logs", "planting_id"}};
    // These tables refer to their subject through a pair of columns, a type and an id, built from
    // the prefix given here. A new table of this shape belongs in this list, and one with a plain
    // planting_id column in the list above.
    const std::vector<std::pair<const char*, const char*>> byTarget = {{"reminders", "target"},
                                                                       {"treatments", "target"},
                                                                       {"photos", "target"},
                                                                       {"fertilizer_applications", "target"},
                                                                       {"journal_entries", "linked_entity"},
                                                                       {"finance_entries", "related_entity"}};
    for (const auto& [table, column] : byPlantingId)
        insertRow(db(), table, {{"id", QStringLiteral("x")}, {column, QStringLiteral("gone")}});
    for (const auto& [table, prefix] : byTarget) {
        // Kept as named strings because insertRow is given their c_str pointers, which have to
        // stay valid until the call is done.
        const std::string type = std::string(prefix) + "_type", id = std::string(prefix) + "_id";
        insertRow(db(), table,
                  {{"id", QStringLiteral("x")},
                   {type.c_str(), QStringLiteral("planting")},
                   {id.c_str(), QStringLiteral("gone")}});
        // Same id as the vanished planting but of another type. This row must not move, so the
        // update has to test the type column as well as the id.
        insertRow(db(), table,
                  {{"id", QStringLiteral("y")},
                   {type.c_str(), QStringLiteral("hive")},
                   {id.c_str(), QStringLiteral("gone")}});
    }

    EXPECT_EQ(loader.dedupeDuplicatePlantings(), 1);
    EXPECT_EQ(plantingIds(), QStringList{QStringLiteral("keep")});
    EXPECT_TRUE(hasTombstone(db(), "plantings", QStringLiteral("gone")));

    // Binds the survivor's id to the one placeholder in each query, so every count below is of
    // rows that now belong to "keep".
    const auto pointing = [&](const QString& sql) { return countOf(db(), sql, {QStringLiteral("keep")}); };
    EXPECT_EQ(pointing(QStringLiteral("SELECT COUNT(*) FROM planting_zones WHERE planting_id = ?")), 2);
    EXPECT_EQ(pointing(QStringLiteral("SELECT COUNT(*) FROM soil_test_plantings WHERE planting_id = ?")), 1);
    // Matches each year to a specific rating id, so the count reaches 2 only if 2024 kept the
    // survivor's row and 2023 brought over the loser's.
    EXPECT_EQ(
        pointing(QStringLiteral("SELECT COUNT(*) FROM planting_year_ratings WHERE planting_id = ? AND "
                                "((year = 2024 AND id = 'r-keep') OR (year = 2023 AND id = 'r-2023'))")),
        2);
    EXPECT_EQ(pointing(QStringLiteral("SELECT COUNT(*) FROM planting_rows WHERE planting_id = ? AND "
                                      "((row_label = 'A' AND quantity = 4) OR row_label = 'B')")),
              2);
    for (const auto& [table, column] : byPlantingId)
        EXPECT_EQ(pointing(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                               .arg(QLatin1String(table), QLatin1String(column))),
                  1)
            << table;
    for (const auto& [table, prefix] : byTarget) {
        EXPECT_EQ(pointing(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 'x' AND %2_id = ?")
                               .arg(QLatin1String(table), QLatin1String(prefix))),
                  1)
            << table;
        // The hive entry must still point at "gone" after the merge.
        EXPECT_EQ(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 'y' AND %2_id = 'gone'")
                                    .arg(QLatin1String(table), QLatin1String(prefix))),
                  1)
            << table;
    }
}

// Two rules in one garden. Of a, b and c, the last two have the same notes and merge; d and e
// would merge as well, but the trigger refuses the delete of e. Since the clusters are
// independent, the failure of the second must not undo the first.
TEST_F(PlantingMergeTest, EntriesWithTheirOwnNotesStayAndAFailedClusterIsLeftWhole) {
    addPlanting(db(), {.id = QStringLiteral("a"), .varietyId = QStringLiteral("v")});
    addPlanting(db(), {.id = QStringLiteral("b"),
                       .varietyId = QStringLiteral("v"),
                       .createdAt = 20,
                       .notes = QStringLiteral("first")});
    addPlanting(db(), {.id = QStringLiteral("c"),
                       .varietyId = QStringLiteral("v"),
                       .createdAt = 40,
                       .notes = QStringLiteral("first")});
    addPlanting(db(), {.id = QStringLiteral("d"), .varietyId = QStringLiteral("v"), .createdAt = 1000});
    addPlanting(db(), {.id = QStringLiteral("e"), .varietyId = QStringLiteral("v"), .createdAt = 1010});
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON plantings WHEN old.id = 'e' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    // b and c repeat each other; a, with no notes, is an entry of its own.
    EXPECT_EQ(loader.dedupeDuplicatePlantings(), 1);
    EXPECT_EQ(plantingIds(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d"),
                                          QStringLiteral("e")}));
    // No note may travel between entries: a stays without one even though b and c were saved
    // within the same window.
    EXPECT_EQ(db().plantings().findById(QStringLiteral("a"))->notes, std::nullopt);
    EXPECT_EQ(db().plantings().findById(QStringLiteral("b"))->notes, QStringLiteral("first"));
    // A tombstone for e would mean that the failed cluster was only partly undone, since the
    // planting itself is still there.
    EXPECT_FALSE(hasTombstone(db(), "plantings", QStringLiteral("e")));
}

} // namespace
} // namespace vd
