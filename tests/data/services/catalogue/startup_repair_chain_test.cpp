#include "data/services/catalogue/catalogue_repair_fixture.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/startup_repair_chain.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::CatalogueRows;
using test::RepairAssets;

class StartupRepairChainTest : public ::testing::Test {
protected:
    StartupRepairChainTest()
        : rows(temp.db())
        , saved(SeedLoader::repairSteps()) {
        installCatalogueRepairSteps();
    }
    ~StartupRepairChainTest() override { SeedLoader::setRepairSteps(saved); }
    QString nameOf(const QString& id) {
        return rows.text(QStringLiteral("SELECT name FROM crops WHERE id = ?"), {id});
    }

    test::TempDatabase temp;
    CatalogueRows rows;
    SeedRepairSteps saved;
};

TEST_F(StartupRepairChainTest, AFailingRepairDoesNotHoldBackTheOnesAfterIt) {
    RepairAssets noFiles; // the backfills that need the catalogue file fail
    rows.crop("a", "Tomato");
    rows.crop("b", "Tomato");
    rows.crop("cb", "Coral Bells (scandens)");
    rows.crop("low", "okra");

    SeedLoader loader(temp.db());
    const StartupRepairReport report = runStartupRepairChain(loader);
    EXPECT_TRUE(report.failedSteps.contains("season role backfill"))
        << report.failedSteps.join(", ").toStdString();
    EXPECT_GE(report.count, 1);
    EXPECT_EQ(rows.count(QStringLiteral("SELECT COUNT(*) FROM crops WHERE name = 'Tomato'")), 1);
    EXPECT_EQ(nameOf("cb"), "Cup-and-saucer vine");
    EXPECT_EQ(nameOf("low"), "Okra");
}

TEST_F(StartupRepairChainTest, SeedingRunsTheChainOnlyOverAStoredCatalogue) {
    RepairAssets shipped(true);
    OrderedJson top = seed_file::loadObject(QStringLiteral("assets/seed/crops.json"));
    OrderedJson kept = OrderedJson::array();
    for (const auto& crop : top.at("crops"))
        if (crop.at("name") == "Hot pepper" || crop.at("name") == "Tabasco pepper")
            kept.push_back(crop);
    top["crops"] = kept;
    shipped.write("crops.json", top);

    const SeedReport fresh = SeedLoader(temp.db()).seedIfEmpty();
    EXPECT_EQ(fresh.catalogRepairs, 0);
    EXPECT_EQ(rows.count(QStringLiteral("SELECT COUNT(*) FROM crops")), 2);

    rows.crop("dup", "Hot pepper");
    const SeedReport again = SeedLoader(temp.db()).seedIfEmpty();
    EXPECT_EQ(again.catalogRepairs, 1);
    EXPECT_EQ(rows.count(QStringLiteral("SELECT COUNT(*) FROM crops")), 2);
}

TEST_F(StartupRepairChainTest, PostSeedRepairsCountTheLifecycleBackfills) {
    RepairAssets noFiles;
    rows.crop("tab", "Tabasco pepper", {}, "preset", {}, {}, true);
    rows.crop("hot", "Hot pepper", {}, "preset", {}, {}, true);
    rows.variety("hab", "hot", "Habanero");
    SeedLoader loader(temp.db());
    const StartupRepairReport report = runPostSeedRepairs(loader);
    EXPECT_EQ(report.count, 3);
    EXPECT_TRUE(report.failedSteps.isEmpty()) << report.failedSteps.join(", ").toStdString();
    EXPECT_EQ(runPostSeedRepairs(loader).count, 0);
}

} // namespace
} // namespace vd
