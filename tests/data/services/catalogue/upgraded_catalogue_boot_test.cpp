#include "data/helpers/cache_store.h"
#include "data/helpers/crash_log.h"
#include "data/services/catalogue/catalog_update_service.h"
#include "data/services/catalogue/catalogue_repair_fixture.h"
#include "data/services/startup/boot_tasks.h"
#include "data/services/startup/startup_services.h"
#include "platform/asset_folder.h"
#include "support/temp_database.h"
#include "support/upgraded_catalogue_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// What a release before catalogue ids left behind: the shipped catalogue with Bilko still filed
// under Cabbage (id and all), plantings on Daikon, Savoy cabbage and Bilko, and Okra gone to an
// earlier merge, its tombstone kept.
const QString kOlderInstall = QStringLiteral(R"sql(
UPDATE varieties SET id = 'preset-var-cabbage-bilko',
                     crop_id = (SELECT id FROM crops WHERE name = 'Cabbage')
 WHERE name = 'Bilko' AND crop_id = (SELECT id FROM crops WHERE name = 'Napa cabbage');
INSERT INTO plantings (id, variety_id, started_method, started_date)
  SELECT 'p-' || lower(replace(name, ' ', '-')), id, 'directSow', 1700000000 FROM varieties
   WHERE name IN ('Miyashige', 'Savoy King', 'Bilko');
CREATE TEMP TABLE gone AS SELECT id, default_care_template_id AS template_id FROM crops WHERE name = 'Okra';
INSERT INTO deleted_rows (id, entity_table, row_id, deleted_at, device_id)
  SELECT 'old-merge', 'crops', id, 1700000000, 'old-device' FROM gone;
DELETE FROM varieties WHERE crop_id IN (SELECT id FROM gone);
DELETE FROM crops WHERE id IN (SELECT id FROM gone);
DELETE FROM lifecycle_rules WHERE care_template_id IN (SELECT template_id FROM gone);
DELETE FROM care_rules WHERE care_template_id IN (SELECT template_id FROM gone);
DELETE FROM care_templates WHERE id IN (SELECT template_id FROM gone);
)sql");

class UpgradedCatalogueBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedServices = StartupServices::instance();
        StartupServices::instance() = StartupServices{};
        CrashLog::instance().initAt(m_logDir.filePath(QStringLiteral("crash.log")));
    }
    void TearDown() override {
        StartupServices::instance() = m_savedServices;
        CrashLog::instance().detach();
    }

    // The crop a planting's variety is filed under, by name.
    QString cropOfPlanting(const char* plantingId) {
        return rows.text(
            QStringLiteral("SELECT c.name FROM plantings p JOIN varieties v ON v.id = p.variety_id "
                           "JOIN crops c ON c.id = v.crop_id WHERE p.id = ?"),
            {QString::fromLatin1(plantingId)});
    }
    std::int64_t cropsNamed(const char* name) {
        return rows.count(QStringLiteral("SELECT COUNT(*) FROM crops WHERE name = ?"),
                          {QString::fromLatin1(name)});
    }
    std::int64_t tombstonesOfLiveRows() {
        std::int64_t n = 0;
        for (const char* table : {"crops", "varieties", "care_templates", "lifecycle_rules", "care_rules"})
            n += rows.count(QStringLiteral("SELECT COUNT(*) FROM deleted_rows WHERE entity_table = ? AND "
                                           "row_id IN (SELECT id FROM \"%1\")")
                                .arg(QLatin1String(table)),
                            {QString::fromLatin1(table)});
        return n;
    }

    void expectTheCatalogueHeld(int start) {
        SCOPED_TRACE("start " + std::to_string(start));
        EXPECT_EQ(cropOfPlanting("p-miyashige"), QStringLiteral("Daikon"));
        EXPECT_EQ(cropOfPlanting("p-savoy-king"), QStringLiteral("Savoy cabbage"));
        EXPECT_EQ(cropOfPlanting("p-bilko"), QStringLiteral("Napa cabbage"));
        for (const char* name : {"Daikon", "Savoy cabbage", "Radish", "Cabbage", "Okra"})
            EXPECT_EQ(cropsNamed(name), 1) << name;
        EXPECT_EQ(
            rows.count(QStringLiteral("SELECT COUNT(*) FROM varieties v JOIN crops c ON c.id = v.crop_id "
                                      "WHERE c.name = 'Radish' AND v.name = 'Miyashige'")),
            0);
        EXPECT_EQ(tombstonesOfLiveRows(), 0);
    }

    QTemporaryDir m_logDir;
    TempDatabase temp;
    CatalogueRows rows{temp.db()};

private:
    StartupServices m_savedServices;
};

// Crops of the shipped catalogue stay themselves on an upgraded file, start after start, and the
// variety the reconciliation reparents stays where it put it.
TEST_F(UpgradedCatalogueBootTest, ThreeStartsInARowKeepEveryCropAndReparent) {
    writeUpgradedCatalogueFile(temp.path(), 129, kOlderInstall);
    ScopedAssetRoot shipped(vd::AssetFolder::sourceFolder());

    runBootTasks(temp.db());
    expectTheCatalogueHeld(1);
    runBootTasks(temp.db());
    expectTheCatalogueHeld(2);
    // A new catalogue release runs the reconciliation again.
    CacheStore(temp.db()).remove(CatalogUpdateService::kAppliedFingerprintKey);
    runBootTasks(temp.db());
    expectTheCatalogueHeld(3);
}

} // namespace
} // namespace vd
