/*
 * Checks the service that deletes, lists and merges crops and folds duplicate varieties. Deleting
 * is refused while the garden uses the crop, and otherwise leaves a tombstone for each row
 * removed. The merges choose a survivor, point plantings and other references at it and return how
 * many rows were folded away, so a repeated run returns 0. Duplicates that involve a user's own
 * variety are not folded automatically: they are offered as groups, which the caller merges or
 * marks to be kept apart.
 */
#include "data/services/catalogue/crop_admin_service.h"
#include "data/tables/custom_feeding_programs_table.h"
#include "data/tables/garden_staples_table.h"
#include "data/tables/recommendation_prefs_table.h"
#include "platform/clock.h"
#include "support/catalogue_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {

// Sits in vd and not in the unnamed namespace below, because a type in there would be a different
// one from any that a friend declaration in vd can name.
struct CropAdminServiceTestAccess {
    static QSet<QString> keepSeparateKeys(CropAdminService& service) { return service._keepSeparateKeys(); }
};

namespace {

using namespace vd::test;

class CropAdminServiceTest : public CatalogueTest {
protected:
    // The table name is pasted into the SQL because SQLite cannot bind one as a parameter; the id
    // is bound.
    bool exists(const char* table, const char* id) {
        return countOf(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(QLatin1String(table)),
                       {QString::fromLatin1(id)}) == 1;
    }

    CropAdminService service{temp.db()};
};

// ---- Deleting a crop ----

TEST_F(CropAdminServiceTest, InUseCropIsRefusedBeforeAnyWrite) {
    struct Case {
        const char* what;
        // Adds the one thing that makes the crop count as in use.
        std::function<void(GardenDatabase&)> use;
        // The counts the exception must report. A planting blocks the deletion too but shows up in
        // neither, hence 0 and 0 in the first case.
        int perennialPlans;
        int seedPackets;
    };
    const std::vector<Case> cases = {
        {"one planting",
         [](GardenDatabase& d) {
             addPlanting(d, {.id = QStringLiteral("p"), .varietyId = QStringLiteral("v1")});
         },
         0, 0},
        {"two perennial plans",
         [](GardenDatabase& d) {
             for (const char* id : {"pp1", "pp2"})
                 d.perennialPlans().insert(PerennialPlansCompanion{.id = QString::fromLatin1(id),
                                                                   .varietyId = QStringLiteral("v2")});
         },
         2, 0},
        {"a seed packet",
         [](GardenDatabase& d) {
             d.seedInventory().insert(
                 SeedInventoryCompanion{.id = QStringLiteral("s"), .varietyId = QStringLiteral("v1")});
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database for each case, so what blocks one case cannot also block the next.
        TempDatabase fresh;
        addCrop(fresh.db(), {.id = QStringLiteral("c"), .name = QStringLiteral("Apple")});
        addVariety(
            fresh.db(),
            {.id = QStringLiteral("v1"), .cropId = QStringLiteral("c"), .name = QStringLiteral("Gala")});
        addVariety(
            fresh.db(),
            {.id = QStringLiteral("v2"), .cropId = QStringLiteral("c"), .name = QStringLiteral("Fuji")});
        // A wishlist entry does not block a deletion. It would go along with the crop, so finding
        // it afterwards shows that the refusal came before anything was removed.
        fresh.db().wishlistItems().insert(
            WishlistItemsCompanion{.id = QStringLiteral("w"), .varietyId = QStringLiteral("v1")});
        c.use(fresh.db());
        try {
            CropAdminService(fresh.db()).deleteCrop(QStringLiteral("c"));
            // Reached when deleteCrop returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "not refused";
        } catch (const CropInUseException& e) {
            EXPECT_EQ(e.perennialPlanCount(), c.perennialPlans);
            EXPECT_EQ(e.seedInventoryCount(), c.seedPackets);
        }
        EXPECT_TRUE(fresh.db().crops().findById(QStringLiteral("c")));
        EXPECT_EQ(countOf(fresh.db(), QStringLiteral("SELECT COUNT(*) FROM wishlist_items")), 1);
        EXPECT_EQ(countOf(fresh.db(), QStringLiteral("SELECT COUNT(*) FROM deleted_rows")), 0);
    }
}

TEST_F(CropAdminServiceTest, DeleteTombstonesEverythingThatGoes) {
    crop("c", "Pear");
    variety("v1", "c", "Bosc");
    variety("v2", "c", "Unspecified", SourceKind::preset, true);
    db().wishlistItems().insert(
        WishlistItemsCompanion{.id = QStringLiteral("w"), .varietyId = QStringLiteral("v1")});
    db().customFeedingPrograms().insert(CustomFeedingProgramsCompanion{
        .id = QStringLiteral("f"), .cropId = QStringLiteral("c"), .stagesJson = QStringLiteral("[]")});
    db().gardenStaples().insert(
        GardenStaplesCompanion{.id = QStringLiteral("g"), .cropId = QStringLiteral("c")});
    service.deleteCrop(QStringLiteral("c"));

    // The care template and the lifecycle rule are not inserted by this test directly; they come
    // with the crop() helper.
    const std::vector<std::pair<const char*, const char*>> gone = {{"wishlist_items", "w"},
                                                                   {"custom_feeding_programs", "f"},
                                                                   {"varieties", "v1"},
                                                                   {"varieties", "v2"},
                                                                   {"crops", "c"},
                                                                   {"care_templates", "c-tmpl"},
                                                                   {"lifecycle_rules", "c-rule"},
                                                                   {"garden_staples", "g"}};
    for (const auto& [table, id] : gone) {
        SCOPED_TRACE(table);
        // Both are checked, since a row could disappear without leaving a tombstone.
        EXPECT_TRUE(hasTombstone(db(), table, QString::fromLatin1(id)));
        EXPECT_FALSE(exists(table, id));
    }
}

// An unknown id is not an error: the call returns without throwing.
TEST_F(CropAdminServiceTest, DeletingAnUnknownCropWritesNothing) {
    service.deleteCrop(QStringLiteral("nobody"));
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM deleted_rows")), 0);
}

// ---- Listing ----

TEST_F(CropAdminServiceTest, ListsCropsWithVarietiesDefaultLastAndAllPlantings) {
    crop("b", "Bean");
    crop("a", "Apple");
    // The default variety is added first and still has to be listed last.
    variety("a0", "a", "Unspecified", SourceKind::preset, true);
    variety("a1", "a", "gala");
    variety("a2", "a", "Fuji");
    addPlanting(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("a1")});
    // Archived plantings count too, and the count runs over all varieties of the crop: one on a1
    // and one on a0 make 2.
    addPlanting(
        db(),
        {.id = QStringLiteral("p2"), .varietyId = QStringLiteral("a0"), .status = PlantingStatus::archived});

    const auto rows = service.list();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].crop.name, QStringLiteral("Apple"));
    QStringList names;
    for (const Variety& v : rows[0].varieties)
        names << v.name;
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Fuji"), QStringLiteral("gala"), QStringLiteral("Unspecified")}));
    EXPECT_EQ(rows[0].plantingCount, 2);
    // A crop without varieties is still listed, with zero counts.
    EXPECT_EQ(rows[1].varietyCount(), 0);
    EXPECT_EQ(rows[1].plantingCount, 0);
}

// ---- Merging crops by name ----

TEST_F(CropAdminServiceTest, MergesByNameKeyPresetFirstThenSmallestId) {
    // The name key ignores case and outer spaces, so "tomato ", "Tomato" and "TOMATO" are one
    // crop, while "Tomatoes" stays separate. The catalogue's p9 survives and the two user crops
    // are folded into it, which gives the 2 below.
    crop("u2", "tomato ", SourceKind::user);
    crop("u1", "Tomato", SourceKind::user);
    crop("p9", "TOMATO");
    crop("t2", "Tomatoes");
    variety("pv", "p9", "Roma");
    variety("uv1", "u1", "ROMA");
    variety("uv2", "u2", "roma");
    variety("uv3", "u2", "Roma ");
    // uv2 is "roma" and folds into pv, "Roma", so the planting has to follow it there.
    addPlanting(db(), {.id = QStringLiteral("p"), .varietyId = QStringLiteral("uv2")});
    // The staple refers to the crop itself, so it must be moved from u1 to p9 instead of being
    // lost with u1.
    db().gardenStaples().insert(
        GardenStaplesCompanion{.id = QStringLiteral("g"), .cropId = QStringLiteral("u1")});

    EXPECT_EQ(service.mergeDuplicatesByName(), 2);
    EXPECT_TRUE(exists("crops", "p9"));
    EXPECT_TRUE(exists("crops", "t2"));
    EXPECT_FALSE(exists("crops", "u1"));
    EXPECT_FALSE(exists("crops", "u2"));
    EXPECT_EQ(varietyOf(db(), "plantings", QStringLiteral("p")), QStringLiteral("pv"));
    // The trailing space keeps "Roma " apart; it moves with its id.
    EXPECT_EQ(db().varieties().findById(QStringLiteral("uv3"))->cropId, QStringLiteral("p9"));
    EXPECT_EQ(db().gardenStaples().findById(QStringLiteral("g"))->cropId, QStringLiteral("p9"));
    // The user's own crops keep their calendars.
    EXPECT_TRUE(exists("lifecycle_rules", "u1-rule"));
    EXPECT_FALSE(hasTombstone(db(), "lifecycle_rules", QStringLiteral("u1-rule")));
    EXPECT_EQ(service.mergeDuplicatesByName(), 0);
}

// ---- Same-name catalogue varieties ----

TEST_F(CropAdminServiceTest, DedupeFoldsCatalogueVarietiesAndLeavesUserOnes) {
    crop("preset-crop-tomato", "Tomato");
    // Neither the first row inserted (z-first) nor the smallest id (a-other) may win; the id built
    // from the crop and variety names does.
    variety("z-first", "preset-crop-tomato", "Roma");
    // Here outer spaces are ignored, unlike in the crop merge above, where "Roma " stayed a
    // variety of its own.
    variety("preset-var-tomato-roma", "preset-crop-tomato", " roma");
    variety("a-other", "preset-crop-tomato", "ROMA ");
    variety("mine", "preset-crop-tomato", "Roma", SourceKind::user);
    // d1 comes first by id and by insertion, so keeping d2 has to come from its default flag.
    variety("d1", "preset-crop-tomato", "Unspecified", SourceKind::preset, false);
    variety("d2", "preset-crop-tomato", "unspecified", SourceKind::preset, true);
    addPlanting(db(), {.id = QStringLiteral("p"), .varietyId = QStringLiteral("d1")});

    // Two of the three catalogue Romas and one of the two "Unspecified" rows go: 2 + 1 = 3.
    EXPECT_EQ(service.dedupeSameNameVarieties(), 3);
    EXPECT_TRUE(exists("varieties", "preset-var-tomato-roma")); // the expected preset id wins
    EXPECT_TRUE(exists("varieties", "mine"));
    EXPECT_TRUE(exists("varieties", "d2")); // the default one wins
    EXPECT_EQ(varietyOf(db(), "plantings", QStringLiteral("p")), QStringLiteral("d2"));
    EXPECT_EQ(service.dedupeSameNameVarieties(), 0);
}

TEST_F(CropAdminServiceTest, UserDuplicateGroupsAreOfferedKeptApartAndMerged) {
    crop("c", "Squash");
    crop("b", "bean");
    // The last argument decides age: s-mine with 10 is older than s-cat with 20.
    variety("s-cat", "c", "Delicata", SourceKind::preset, false, 20);
    variety("s-mine", "c", "delicata ", SourceKind::user, false, 10);
    variety("b-1", "b", "Tall", SourceKind::user, false, 1);
    variety("b-2", "b", "tall", SourceKind::user, false, 2);
    // Both Acorn rows come from the catalogue, so they are not offered here; a group needs at
    // least one variety of the user's.
    variety("x-1", "c", "Acorn");
    variety("x-2", "c", "acorn");
    addPlanting(db(), {.id = QStringLiteral("p"), .varietyId = QStringLiteral("s-mine")});

    auto groups = service.findUserVarietyDuplicates();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].crop().id, QStringLiteral("b")); // "bean" sorts before "squash"
    // With two user varieties there is no ground to prefer one, so none is suggested. In the
    // Squash group the catalogue's variety is suggested although it is the younger.
    EXPECT_FALSE(groups[0].suggestedSurvivor());
    EXPECT_EQ(groups[1].varieties().front().id, QStringLiteral("s-mine")); // oldest first
    EXPECT_EQ(groups[1].suggestedSurvivor()->id, QStringLiteral("s-cat"));
    EXPECT_EQ(groups[1].plantingCountOf(QStringLiteral("s-mine")), 1);
    // The key joins the sorted ids, so it does not follow the oldest-first order of varieties().
    EXPECT_EQ(groups[1].key(), QStringLiteral("s-cat+s-mine"));

    service.keepVarietiesSeparate(groups[0]);
    EXPECT_TRUE(CropAdminServiceTestAccess::keepSeparateKeys(service).contains(QStringLiteral("b-1+b-2")));
    // The survivor has to be a member of the group; b-1 belongs to the other one.
    EXPECT_THROW(service.mergeVarietyGroup(groups[1], QStringLiteral("b-1")), ArgumentError);
    EXPECT_EQ(service.mergeVarietyGroup(groups[1], QStringLiteral("s-cat")), 1);
    EXPECT_EQ(varietyOf(db(), "plantings", QStringLiteral("p")), QStringLiteral("s-cat"));
    // The bean pair is now marked as separate and the Squash pair has been merged, so nothing is
    // left to offer.
    EXPECT_TRUE(service.findUserVarietyDuplicates().empty());
    // A survivor deleted since the group was built: nothing happens.
    EXPECT_EQ(service.mergeVarietyGroup(groups[1], QStringLiteral("s-mine")), 0);
}

TEST_F(CropAdminServiceTest, KeepSeparateKeepsOtherKeysAndRefusesANonList) {
    crop("c", "Squash");
    variety("a", "c", "Acorn", SourceKind::user);
    variety("b", "c", "acorn");
    // Copied by value, since the vector it comes from is a temporary. at() throws if no group was
    // found.
    const auto group = service.findUserVarietyDuplicates().at(0);
    // The stored list already holds this group's key "a+b", a foreign key "z" and a stray number.
    db().recommendationPrefs().insert(RecommendationPrefsCompanion{
        .domain = QStringLiteral("variety_merge"),
        .prefsJson = QStringLiteral("{\"x\":1,\"keep_separate\":[\"z\",5,\"a+b\"]}")});
    service.keepVarietiesSeparate(group);
    // The unrelated field "x" is kept, the number 5 is dropped, "a+b" is not added twice and the
    // list is written back sorted.
    EXPECT_EQ(db().recommendationPrefs().selectOne(QStringLiteral("domain = 'variety_merge'"))->prefsJson,
              QStringLiteral("{\"x\":1,\"keep_separate\":[\"a+b\",\"z\"]}"));

    db().recommendationPrefs().update(
        RecommendationPrefsCompanion{.prefsJson = QStringLiteral("{\"keep_separate\":\"a+b\"}")},
        QStringLiteral("domain = 'variety_merge'"));
    // Writing refuses a value that is not a list and so does not overwrite it, while reading
    // treats the same value as no keys at all.
    EXPECT_THROW(service.keepVarietiesSeparate(group), PreferenceTypeError);
    EXPECT_TRUE(CropAdminServiceTestAccess::keepSeparateKeys(service).isEmpty());
}

// The ids are sorted by character code, which puts the capital "C" before "a". Without sorting,
// one pair could get two keys and a choice to keep it apart would be forgotten.
TEST(VarietyMergeGroupTest, KeyIgnoresMemberOrder) {
    EXPECT_EQ(VarietyMergeGroup::keyFor({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("C")}),
              QStringLiteral("C+a+b"));
    EXPECT_EQ(VarietyMergeGroup::keyFor({QStringLiteral("a"), QStringLiteral("b")}),
              VarietyMergeGroup::keyFor({QStringLiteral("b"), QStringLiteral("a")}));
}

} // namespace
} // namespace vd
