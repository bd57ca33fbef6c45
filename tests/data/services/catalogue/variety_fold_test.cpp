#include "data/repositories/device_identity_repository.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/variety_fold.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/garden_staples_table.h"
#include "platform/clock.h"
#include "support/catalogue_rows.h"
#include "support/seed_loader_access.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class CatalogueDeletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        addCrop(db(), {.id = QStringLiteral("c1"), .name = QStringLiteral("Tomato")});
        addVariety(
            db(),
            {.id = QStringLiteral("v1"), .cropId = QStringLiteral("c1"), .name = QStringLiteral("Roma")});
    }
    GardenDatabase& db() { return temp.db(); }
    std::int64_t tombstones() { return countOf(db(), QStringLiteral("SELECT COUNT(*) FROM deleted_rows")); }

    TempDatabase temp;
    SeedLoader loader{temp.db()};
};

TEST_F(CatalogueDeletionTest, DeletesOneRowAfterRecordingAnEmptyTombstone) {
    SeedLoaderTestAccess::deleteVarietyRow(loader, QStringLiteral("v1"));
    EXPECT_FALSE(db().varieties().findById(QStringLiteral("v1")));
    const auto tomb = db().deletedRows().selectOne(QStringLiteral("row_id = 'v1'"));
    ASSERT_TRUE(tomb);
    EXPECT_EQ(tomb->entityTable, QStringLiteral("varieties"));
    EXPECT_EQ(tomb->deviceId, DeviceIdentityRepository(db()).currentId());
    EXPECT_FALSE(tomb->payloadJson);
}

TEST_F(CatalogueDeletionTest, MissingRowStillGetsOneRefreshedTombstone) {
    db().deletedRows().insert(DeletedRowsCompanion{.id = QStringLiteral("t"),
                                                   .entityTable = QStringLiteral("crops"),
                                                   .rowId = QStringLiteral("ghost"),
                                                   .deletedAt = catalogueTime(-1000),
                                                   .deviceId = QStringLiteral("other-device"),
                                                   .payloadJson = QStringLiteral("{\"kept\":1}")});
    ScopedClock clock(catalogueTime(500));
    SeedLoaderTestAccess::deleteCropRow(loader, QStringLiteral("ghost"));
    const auto rows = db().deletedRows().select(QStringLiteral("row_id = 'ghost'"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].deletedAt, catalogueTime(500));
    EXPECT_EQ(rows[0].deviceId, DeviceIdentityRepository(db()).currentId());
    EXPECT_EQ(rows[0].payloadJson, QStringLiteral("{\"kept\":1}"));
    EXPECT_TRUE(db().crops().findById(QStringLiteral("c1")));
}

TEST_F(CatalogueDeletionTest, ForeignKeysBlockTemplateAndVarietyInUse) {
    addPlanting(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("v1")});
    for (const auto& attempt : std::vector<std::function<void()>>{
             [&] { SeedLoaderTestAccess::deleteCareTemplateRow(loader, QStringLiteral("c1-tmpl")); },
             [&] { SeedLoaderTestAccess::deleteVarietyRow(loader, QStringLiteral("v1")); },
         }) {
        // Inside a transaction the failed delete takes its tombstone with it.
        EXPECT_THROW(db().transaction(attempt), SqliteError);
        EXPECT_EQ(tombstones(), 0);
    }
    EXPECT_TRUE(db().careTemplates().findById(QStringLiteral("c1-tmpl")));
    EXPECT_TRUE(db().varieties().findById(QStringLiteral("v1")));
}

TEST_F(CatalogueDeletionTest, RefusesWhileUserRowsWouldCascadeAway) {
    addVarietyKeepsakes(db(), QStringLiteral("v1"), QStringLiteral("k"));
    db().gardenStaples().insert(
        GardenStaplesCompanion{.id = QStringLiteral("s"), .cropId = QStringLiteral("c1")});
    EXPECT_THROW(SeedLoaderTestAccess::deleteVarietyRow(loader, QStringLiteral("v1")),
                 CatalogueRowInUseError);
    EXPECT_THROW(SeedLoaderTestAccess::deleteCropRow(loader, QStringLiteral("c1")), CatalogueRowInUseError);
    EXPECT_EQ(countOf(db(), QStringLiteral("SELECT COUNT(*) FROM seed_inventory")), 1);
    EXPECT_EQ(tombstones(), 0);
}

class VarietyFoldTest : public CatalogueDeletionTest {
protected:
    void SetUp() override {
        CatalogueDeletionTest::SetUp();
        addVariety(
            db(),
            {.id = QStringLiteral("v2"), .cropId = QStringLiteral("c1"), .name = QStringLiteral("roma")});
    }
    Variety variety(const char* id) { return *db().varieties().findById(QString::fromLatin1(id)); }
    void setNotes(const char* id, const char* notes, SourceKind source) {
        db().varieties().update(VarietiesCompanion{.source = source, .notes = QString::fromUtf8(notes)},
                                QStringLiteral("id = ?"), {QString::fromLatin1(id)});
    }
};

TEST_F(VarietyFoldTest, MovesEveryUserRowAndKeepsOneWish) {
    addPlanting(db(), {.id = QStringLiteral("p"), .varietyId = QStringLiteral("v2")});
    addVarietyKeepsakes(db(), QStringLiteral("v2"), QStringLiteral("a"));
    db().wishlistItems().insert(WishlistItemsCompanion{.id = QStringLiteral("a-wish2"),
                                                       .varietyId = QStringLiteral("v2"),
                                                       .note = QStringLiteral("from the fair")});

    VarietyFold(db(), catalogueTime(900)).foldVariety(QStringLiteral("v2"), QStringLiteral("v1"));

    EXPECT_EQ(varietyOf(db(), "plantings", QStringLiteral("p")), QStringLiteral("v1"));
    EXPECT_EQ(varietyOf(db(), "seed_inventory", QStringLiteral("a-seed")), QStringLiteral("v1"));
    EXPECT_EQ(varietyOf(db(), "perennial_plans", QStringLiteral("a-plan")), QStringLiteral("v1"));
    EXPECT_EQ(db().plantings().findById(QStringLiteral("p"))->updatedAt, catalogueTime(900));
    const auto wishes = db().wishlistItems().all();
    ASSERT_EQ(wishes.size(), 1u);
    EXPECT_EQ(wishes[0].id, QStringLiteral("a-wish"));
    EXPECT_EQ(wishes[0].note, QStringLiteral("from the fair")); // the removed wish's note stays
    EXPECT_TRUE(hasTombstone(db(), "wishlist_items", QStringLiteral("a-wish2")));
    EXPECT_TRUE(hasTombstone(db(), "varieties", QStringLiteral("v2")));
    EXPECT_FALSE(db().varieties().findById(QStringLiteral("v2")));
}

TEST_F(VarietyFoldTest, SurvivorWithAWishKeepsItsOwnOnly) {
    db().wishlistItems().insert(
        WishlistItemsCompanion{.id = QStringLiteral("mine"), .varietyId = QStringLiteral("v1")});
    db().wishlistItems().insert(
        WishlistItemsCompanion{.id = QStringLiteral("w1"), .varietyId = QStringLiteral("v2")});
    db().wishlistItems().insert(
        WishlistItemsCompanion{.id = QStringLiteral("w2"), .varietyId = QStringLiteral("v2")});
    VarietyFold(db()).foldVariety(QStringLiteral("v2"), QStringLiteral("v1"));
    const auto wishes = db().wishlistItems().all();
    ASSERT_EQ(wishes.size(), 1u);
    EXPECT_EQ(wishes[0].id, QStringLiteral("mine"));
    EXPECT_TRUE(hasTombstone(db(), "wishlist_items", QStringLiteral("w1")));
    EXPECT_TRUE(hasTombstone(db(), "wishlist_items", QStringLiteral("w2")));
}

TEST_F(VarietyFoldTest, GapFillTakesOnlyWhatTheSurvivorLacks) {
    db().varieties().update(
        VarietiesCompanion{.latinName = QStringLiteral("  "), .daysToMaturity = std::int64_t{70}},
        QStringLiteral("id = 'v1'"));
    db().varieties().update(VarietiesCompanion{.latinName = QStringLiteral("Solanum"),
                                               .daysToMaturity = std::int64_t{80},
                                               .daysToMaturityMax = std::int64_t{90},
                                               .frostHardy = true,
                                               .soilPh = QStringLiteral("6.5")},
                            QStringLiteral("id = 'v2'"));
    const auto values = VarietyFold::gapFill(variety("v1"), variety("v2"));
    ASSERT_TRUE(values);
    EXPECT_EQ(values->latinName.value(), QStringLiteral("Solanum"));
    EXPECT_FALSE(values->daysToMaturity.present());
    EXPECT_EQ(values->daysToMaturityMax.value(), 90);
    EXPECT_EQ(values->frostHardy.value(), true);
    EXPECT_FALSE(values->soilPh.present());
    EXPECT_FALSE(VarietyFold::gapFill(variety("v2"), variety("v1")));
}

TEST_F(VarietyFoldTest, NotesJoinOnlyForUserVarieties) {
    struct Case {
        const char* survivorNote;
        const char* foldedNote;
        SourceKind foldedSource;
        const char* expected;
    };
    const Case cases[] = {
        {"Staked", " From Ann ", SourceKind::user, "Staked\n\nFrom Ann"},
        {"Staked. From Ann.", "From Ann", SourceKind::user, "Staked. From Ann."},
        {"Staked", "Catalogue text", SourceKind::preset, "Staked"},
        {"", "Catalogue text", SourceKind::preset, "Catalogue text"}, // fills an empty note
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foldedNote);
        TempDatabase fresh;
        addCrop(fresh.db(), {.id = QStringLiteral("c"), .name = QStringLiteral("Bean")});
        addVariety(fresh.db(), {.id = QStringLiteral("s"),
                                .cropId = QStringLiteral("c"),
                                .name = QStringLiteral("A"),
                                .notes = QString::fromUtf8(c.survivorNote)});
        addVariety(fresh.db(), {.id = QStringLiteral("f"),
                                .cropId = QStringLiteral("c"),
                                .name = QStringLiteral("a"),
                                .source = c.foldedSource,
                                .notes = QString::fromUtf8(c.foldedNote)});
        VarietyFold(fresh.db(), catalogueTime(5), true).foldVariety(QStringLiteral("f"), QStringLiteral("s"));
        EXPECT_EQ(fresh.db().varieties().findById(QStringLiteral("s"))->notes.value_or(QString()),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(VarietyFoldTest, SecondFoldSeesWhatTheFirstFilled) {
    addVariety(db(), {.id = QStringLiteral("v3"),
                      .cropId = QStringLiteral("c1"),
                      .name = QStringLiteral("ROMA"),
                      .latinName = QStringLiteral("Second")});
    db().varieties().update(VarietiesCompanion{.latinName = QStringLiteral("First")},
                            QStringLiteral("id = 'v2'"));
    VarietyFold fold(db(), catalogueTime(7), true);
    fold.foldVariety(QStringLiteral("v2"), QStringLiteral("v1"));
    fold.foldVariety(QStringLiteral("v3"), QStringLiteral("v1"));
    const Variety survivor = variety("v1");
    EXPECT_EQ(survivor.latinName, QStringLiteral("First"));
    EXPECT_EQ(survivor.updatedAt, catalogueTime(7));
    EXPECT_EQ(survivor.name, QStringLiteral("Roma"));
}

} // namespace
} // namespace vd
