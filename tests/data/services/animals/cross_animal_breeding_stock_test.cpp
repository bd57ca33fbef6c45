/*
 * Checks the breeding stock view, which gathers hives, birds and livestock into one tab per kind.
 * Loading takes the rows from the database, and a second step turns them into tabs with a fixed
 * order and sorted rows. The fixture's helpers insert rows and reduce tabs to labels or ids, so
 * the tests can compare order and content in one step.
 */
#include "data/services/animals/cross_animal_breeding_stock.h"

#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// Holds two places and one flock: the places let a test put hives outside the home, and the flock
// gives the birds a home of their own.
class CrossAnimalBreedingStockTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("cabin"));
        addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    }
    GardenDatabase& db() { return temp.db(); }
    // The mother is given as a plain id. The tests use mothers such as "m1" that have no row
    // themselves, so grouping must work from the id alone.
    void bird(const char* id, PoultryKind kind, std::optional<QString> name,
              std::optional<QString> mother = {}, std::optional<QString> band = {},
              BirdStatus status = BirdStatus::active) {
        db().birds().insert(BirdsCompanion{.id = QString::fromLatin1(id),
                                           .flockId = QStringLiteral("f1"),
                                           .name = name,
                                           .legBand = band,
                                           .poultryKind = kind,
                                           .acquiredDate = QDateTime::fromSecsSinceEpoch(1'700'000'000),
                                           .status = status,
                                           .motherId = mother});
    }
    // Loads afresh on each call, so a test can add rows and ask again.
    std::vector<BreedingStockTab> tabs() { return breedingStockTabs(loadCrossAnimalStock(db())); }
    static QStringList labels(const std::vector<BreedingStockTab>& tabs) {
        QStringList out;
        for (const auto& t : tabs)
            out << t.label;
        return out;
    }
    // Lists birds before livestock; for a tab that holds just one of the two this is the order on
    // screen.
    static QStringList ids(const BreedingStockTab& tab) {
        QStringList out;
        for (const auto& b : tab.birds)
            out << b.id;
        for (const auto& a : tab.livestock)
            out << a.id;
        return out;
    }
    TempDatabase temp;
};

TEST_F(CrossAnimalBreedingStockTest, ActiveHivesOfAnyPlaceGiveTheBeesTabAndArchivedOnesNone) {
    EXPECT_TRUE(tabs().empty()) << "nothing kept: the empty state";
    // The archived hive goes in first, to show that it does not open a tab by itself.
    addHive(db(), QStringLiteral("old"), QStringLiteral("Old"), QStringLiteral("home"), HiveStatus::archived);
    EXPECT_TRUE(tabs().empty()) << "archived hives only";
    // The hive stands at the cabin rather than the home, and still gives the tab.
    addHive(db(), QStringLiteral("oak"), QStringLiteral("Oak"), QStringLiteral("cabin"));
    const auto only = tabs();
    // Asserted because the next line reads only[0], which must exist.
    ASSERT_EQ(labels(only), QStringList{"Bees"});
    EXPECT_EQ(only[0].kind, BreedingStockTab::Kind::bees);
}

// Turkeys are entered first among the birds and are the largest group with three, yet stand after
// ducks and guinea fowl. So neither entry order nor number decides, and each "other" group closes
// its own part, poultry before livestock.
TEST_F(CrossAnimalBreedingStockTest, TabsKeepTheFixedKindOrderWhateverTheNumbers) {
    addHive(db(), QStringLiteral("oak"), QStringLiteral("Oak"), QStringLiteral("home"));
    addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat});
    addAnimal(db(), {.id = "c1", .kind = LivestockKind::cow});
    addAnimal(db(), {.id = "llama", .kind = LivestockKind::other});
    for (const char* id : {"t1", "t2", "t3"})
        bird(id, PoultryKind::turkey, std::nullopt);
    bird("d1", PoultryKind::duck, std::nullopt);
    bird("gf", PoultryKind::guineaFowl, std::nullopt);
    bird("emu", PoultryKind::other, std::nullopt);
    EXPECT_EQ(labels(tabs()), (QStringList{"Bees", "Ducks", "Guinea fowl", "Turkeys", "Other poultry",
                                           "Goats", "Cattle", "Other animals"}));
}

// Three sisters stand together by name, the hen without a recorded mother last; an unnamed bird is
// placed by its id and titled by its band; archived birds and animals (sold, processed) keep their
// rows.
TEST_F(CrossAnimalBreedingStockTest, OffspringOfOneMotherStandTogetherAndTheMotherlessLast) {
    bird("h-zed", PoultryKind::chicken, QStringLiteral("Zelda"), QStringLiteral("m1"));
    // Ada would lead the list by name, so her place at the end can only come from the missing
    // mother.
    bird("orphan", PoultryKind::chicken, QStringLiteral("Ada"));
    bird("h-b", PoultryKind::chicken, std::nullopt, QStringLiteral("m1"), QStringLiteral("B-17"));
    bird("h-ann", PoultryKind::chicken, QStringLiteral("Ann"), QStringLiteral("m1"), std::nullopt,
         BirdStatus::archived);
    // Yara sorts late by name but her mother "a0" comes before "m1", so she leads the list: the
    // mother's id is compared before the bird's own name.
    bird("early", PoultryKind::chicken, QStringLiteral("Yara"), QStringLiteral("a0"));
    addAnimal(db(), {.id = "kid2",
                     .kind = LivestockKind::goat,
                     .name = QStringLiteral("Pip"),
                     .motherId = QStringLiteral("doe")});
    addAnimal(db(), {.id = "sold",
                     .kind = LivestockKind::goat,
                     .name = QStringLiteral("Bea"),
                     .status = LivestockStatus::archived,
                     .motherId = QStringLiteral("doe")});
    addAnimal(db(), {.id = "kid9",
                     .kind = LivestockKind::goat,
                     .processed = QDateTime::fromSecsSinceEpoch(1'710'000'000),
                     .earTag = QStringLiteral("T-9")});
    const auto all = tabs();
    // Asserted because the rows below are reached through all[0] and all[1].
    ASSERT_EQ(labels(all), (QStringList{"Chickens", "Goats"}));
    // "h-b" has no name: it sorts by its id as plain text, after "Zelda".
    EXPECT_EQ(ids(all[0]), (QStringList{"early", "h-ann", "h-zed", "h-b", "orphan"}));
    // Bea and Pip share a mother and go by name, so the sold Bea comes first. The processed kid9
    // has no mother on record and closes the list.
    EXPECT_EQ(ids(all[1]), (QStringList{"sold", "kid2", "kid9"}));
    // Index 3 is "h-b", whose id decides only its place; the title shown is the leg band.
    EXPECT_EQ(breedingRowTitle(all[0].birds[3]), QStringLiteral("B-17"));
    EXPECT_EQ(breedingRowTitle(all[1].livestock[2]), QStringLiteral("T-9"));
    Bird plain;
    plain.id = QStringLiteral("x");
    // A name of spaces counts as no name, and with no band either the fixed text is left.
    plain.name = QStringLiteral("  ");
    EXPECT_EQ(breedingRowTitle(plain), QStringLiteral("(unnamed)"));
}

} // namespace
} // namespace vd
