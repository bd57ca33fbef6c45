/*
 * Checks that one read of the crops serves many callers until the database changes, and that the
 * startup repair chain gains from this without acting on stale rows. The first tests use
 * CatalogueReadShare directly and follow its read counters. The later ones install the repair
 * steps, run the whole chain through a SeedLoader and look at the report it returns.
 */
#include "data/services/catalogue/catalogue_read_share.h"

#include "data/services/catalogue/catalogue_repair_fixture.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/startup_repair_chain.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd {
namespace {

using test::CatalogueRows;
using test::RepairAssets;

TEST(CatalogueReadShareTest, ReadsTheCropsAgainOnlyAfterAWriteHereOrElsewhere) {
    test::TempDatabase temp;
    CatalogueRows rows(temp.db());
    rows.crop("a", "Tomato");
    CatalogueReadShare share(temp.db());

    const auto first = share.crops();
    // Equality here compares the handles, so the second call must return the very same snapshot,
    // not an equal copy.
    EXPECT_EQ(share.crops(), first);
    EXPECT_EQ(share.cropReads(), 1);

    rows.crop("b", "Okra");
    const auto afterOwnWrite = share.crops();
    EXPECT_EQ(share.cropReads(), 2);
    ASSERT_EQ(afterOwnWrite->size(), 2u);
    EXPECT_EQ(first->size(), 1u) << "a snapshot handed out stays as it was read";

    // A commit by another connection to the same file.
    sqlite3* other = nullptr;
    // SQLite's change counters belong to one connection, so this commit has to be noticed in
    // another way than the insert above.
    ASSERT_EQ(sqlite3_open(temp.path().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE crops SET name = 'Beet' WHERE id = 'b'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    const auto afterOtherWrite = share.crops();
    EXPECT_EQ(share.cropReads(), 3);
    // The number of rows is still 2 and just a name differs, so comparing row counts would miss
    // this write.
    EXPECT_EQ(afterOtherWrite->at(1).name, "Beet");
}

TEST(CatalogueReadShareTest, ReadsTheShippedCropsOnce) {
    RepairAssets shipped(true);
    test::TempDatabase temp;
    CatalogueReadShare share(temp.db());
    const auto first = share.shippedCrops();
    EXPECT_TRUE(first->contains("crops"));
    EXPECT_EQ(share.shippedCrops(), first);
    EXPECT_EQ(share.shippedReads(), 1);
}

// The repair steps are static state of SeedLoader, shared by every test in the process. The
// constructor saves them before installing the catalogue's own, and the destructor puts them back
// even when an ASSERT ends a test early.
class SharedChainTest : public ::testing::Test {
protected:
    SharedChainTest()
        : saved(SeedLoader::repairSteps()) {
        installCatalogueRepairSteps();
    }
    ~SharedChainTest() override { SeedLoader::setRepairSteps(saved); }
    SeedRepairSteps saved;
};

// On a catalogue with nothing left to repair, the whole chain reads the crops once.
TEST_F(SharedChainTest, ASoundCatalogueIsReadOnceByTheWholeChain) {
    RepairAssets shipped(true);
    test::TempDatabase temp;
    SeedLoader(temp.db()).seedIfEmpty();
    SeedLoader loader(temp.db());
    // This first run may still repair something; the assertions look at the second run alone.
    runStartupRepairChain(loader);
    const StartupRepairReport report = runStartupRepairChain(loader);
    EXPECT_TRUE(report.failedSteps.isEmpty()) << report.failedSteps.join(", ").toStdString();
    EXPECT_EQ(report.count, 0);
    EXPECT_EQ(report.cropReads, 1);
}

// Merges early in the chain are seen by the repairs after it: what they do is what they did when
// each read the crops on its own.
TEST_F(SharedChainTest, ARepairSeesWhatTheOnesBeforeItChanged) {
    RepairAssets shipped(true);
    test::TempDatabase temp;
    CatalogueRows rows(temp.db());
    rows.crop("kale", "Kale");
    rows.crop("kale2", "Kale (oleracea)");
    rows.crop("kale3", "kale", {}, "user");
    rows.crop("beet", "Beet");
    rows.crop("beet2", "Beet (vulgaris)");
    rows.crop("beet3", "BEET", {}, "user");
    rows.crop("hot", "Hot pepper");
    rows.crop("hab", "Habanero");
    rows.crop("low", "okra");
    SeedLoader loader(temp.db());
    const StartupRepairReport report = runStartupRepairChain(loader);
    EXPECT_TRUE(report.failedSteps.isEmpty()) << report.failedSteps.join(", ").toStdString();
    // A step that changes crops makes the next reader go back to the database, so one read cannot
    // be enough here.
    EXPECT_GT(report.cropReads, 1);
    // Nine crops go in and four remain. The bracketed and the user spellings of Kale and Beet are
    // gone, and so is Habanero; "low" keeps its id but is now spelled "Okra".
    EXPECT_EQ(rows.text(QStringLiteral("SELECT group_concat(id || '=' || name, ',') FROM "
                                       "(SELECT id, name FROM crops ORDER BY id)"))
                  .toStdString(),
              "beet=Beet,hot=Hot pepper,kale=Kale,low=Okra");
    EXPECT_EQ(report.count, 5);
}

} // namespace
} // namespace vd
