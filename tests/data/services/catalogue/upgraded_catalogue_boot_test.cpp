/*
 * Builds database files as an older install would have left them, runs the boot tasks on them
 * several times, and checks which crop, variety and calendar each planting ends up with. The
 * fixture covers one file through three starts, while the second test loops over merge cases and
 * gives each its own database. In both, the SQL must be written to the file before the first
 * start, and the shipped assets must stay mounted while the boot tasks run. Expectations read the
 * tables directly, so they judge the stored result and not what a service reports.
 */
#include "data/helpers/cache_store.h"
#include "data/helpers/crash_log.h"
#include "data/services/catalogue/catalog_update_service.h"
#include "data/services/catalogue/catalogue_repair_fixture.h"
#include "data/services/startup/boot_tasks.h"
#include "data/services/startup/public/startup_services.h"
#include "data/tables/crops_table.h"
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

// Holds the database and row reader for the three-start test, and isolates the process-wide
// services and crash log for both tests.
class UpgradedCatalogueBootTest : public ::testing::Test {
protected:
    // Boot tasks work with process-wide state, so each test starts from default-constructed
    // services and a crash log inside its own temporary directory. The previous services are
    // copied first, because the next assignment overwrites them.
    void SetUp() override {
        m_savedServices = StartupServices::instance();
        StartupServices::instance() = StartupServices{};
        CrashLog::instance().initAt(m_logDir.filePath(QStringLiteral("crash.log")));
    }
    // Detaches the log here because TearDown runs before the members are destroyed, so the log has
    // let go of its file by the time m_logDir removes the directory.
    void TearDown() override {
        StartupServices::instance() = m_savedServices;
        CrashLog::instance().detach();
    }

    // The crop a planting's variety is filed under, by name.
    QString cropOfPlanting(const char* plantingId) {
        // Follows planting to variety to crop with inner joins, so a planting whose variety or
        // crop row has vanished yields no row at all and cannot match an expected name.
        return rows.text(
            QStringLiteral("SELECT c.name FROM plantings p JOIN varieties v ON v.id = p.variety_id "
                           "JOIN crops c ON c.id = v.crop_id WHERE p.id = ?"),
            {QString::fromLatin1(plantingId)});
    }
    std::int64_t cropsNamed(const char* name) {
        return rows.count(QStringLiteral("SELECT COUNT(*) FROM crops WHERE name = ?"),
                          {QString::fromLatin1(name)});
    }
    // Counts rows that are both present and marked deleted, a contradiction the boot must not
    // leave. For example, the older install has a tombstone for Okra's crop id; if a start brought
    // Okra back under that id and kept the tombstone, this would return 1.
    std::int64_t tombstonesOfLiveRows() {
        std::int64_t n = 0;
        // The table name is used twice: as an identifier, which SQL cannot take as a bound
        // parameter and so goes in through %1, and as the bound entity_table value.
        for (const char* table : {"crops", "varieties", "care_templates", "lifecycle_rules", "care_rules"})
            n += rows.count(QStringLiteral("SELECT COUNT(*) FROM deleted_rows WHERE entity_table = ? AND "
                                           "row_id IN (SELECT id FROM \"%1\")")
                                .arg(QLatin1String(table)),
                            {QString::fromLatin1(table)});
        return n;
    }

    // Holds after every start, not only the first. The start number serves only to label failures.
    void expectTheCatalogueHeld(int start) {
        SCOPED_TRACE("start " + std::to_string(start));
        // Planting ids come from the variety name in lower case with spaces turned to hyphens, so
        // 'Savoy King' became 'p-savoy-king'.
        EXPECT_EQ(cropOfPlanting("p-miyashige"), QStringLiteral("Daikon"));
        EXPECT_EQ(cropOfPlanting("p-savoy-king"), QStringLiteral("Savoy cabbage"));
        // Bilko began under Cabbage with a Cabbage-style id, so this one passes only if the boot
        // moved the variety and its planting still resolves to it.
        EXPECT_EQ(cropOfPlanting("p-bilko"), QStringLiteral("Napa cabbage"));
        // Exactly one catches a crop that was merged away as well as one inserted twice. Okra
        // starts at zero in the prepared file, so its 1 also shows that the boot restored it.
        for (const char* name : {"Daikon", "Savoy cabbage", "Radish", "Cabbage", "Okra"})
            EXPECT_EQ(cropsNamed(name), 1) << name;
        // Miyashige belongs to Daikon; a copy under Radish would mean the two crops had been mixed
        // up.
        EXPECT_EQ(
            rows.count(QStringLiteral("SELECT COUNT(*) FROM varieties v JOIN crops c ON c.id = v.crop_id "
                                      "WHERE c.name = 'Radish' AND v.name = 'Miyashige'")),
            0);
        EXPECT_EQ(tombstonesOfLiveRows(), 0);
    }

    QTemporaryDir m_logDir;
    // Must stay above the row reader, which is built from this database; members are initialised
    // in declaration order.
    TempDatabase temp;
    CatalogueRows rows{temp.db()};

private:
    StartupServices m_savedServices;
};

// Crops of the shipped catalogue stay themselves on an upgraded file, start after start, and the
// variety the reconciliation reparents stays where it put it.
TEST_F(UpgradedCatalogueBootTest, ThreeStartsInARowKeepEveryCropAndReparent) {
    // The file is prepared once. The three starts below share it, each working on what the one
    // before left behind.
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

// The user's own crop, folded into the catalogue's at start, leaves every planting on the user's
// calendar and its reminders keyed as they were.
TEST_F(UpgradedCatalogueBootTest, TheUsersCropFoldedAtStartKeepsItsCalendar) {
    // One merge scenario. The two SQL fields are lists of tuples pasted into a VALUES clause, so
    // their column order matters.
    struct Case {
        const char* what;
        const char* crop;        // the user's crop, merged into the shipped one
        const char* survivor;    // the shipped crop it becomes
        const char* varietySql;  // the user's varieties: (id, name, is_default)
        const char* plantingSql; // plantings: (id, variety_id); "cat-p" is on a catalogue variety
    };
    // The names differ from the shipped ones in two ways: 'Tuscan Kale' is another name
    // altogether, 'daikon' only another case. The last case adds a variety whose name the
    // catalogue also uses, and a planting on the catalogue's own default variety.
    const Case cases[] = {
        {"Tuscan Kale: only its default variety", "Tuscan Kale", "Kale", "('own-v', 'Unspecified', 1)",
         "('own-p', 'own-v')"},
        {"daikon: a default and a named variety", "daikon", "Daikon",
         "('own-v', 'Unspecified', 1), ('own-long', 'Long White Own', 0)",
         "('own-p', 'own-v'), ('own-p2', 'own-mino')"},
        {"daikon: the catalogue's default is grown already", "daikon", "Daikon",
         "('own-v', 'Unspecified', 1), ('own-miya', 'Miyashige', 0)",
         "('own-p', 'own-v'), ('own-p2', 'own-miya'), ('cat-p', (SELECT v.id FROM varieties v JOIN crops "
         "c ON c.id = v.crop_id WHERE c.name = 'Daikon' AND v.is_default = 1))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh file per case, since every case inserts the same ids, such as 'own-crop' and
        // 'own-tmpl'.
        TempDatabase file;
        CatalogueRows fileRows(file.db());
        // %1 lands inside quotes as a plain name, while %2 and %3 are raw tuples. SQLite names the
        // columns of a bare VALUES list column1, column2 and so on, which the SELECTs use to add
        // the fixed fields. The reminder's notes embed both the rule id and the planting id, so
        // both must survive the merge for the key to keep its meaning.
        const QString sql = QStringLiteral(R"sql(
INSERT INTO care_templates (id, name, source) VALUES ('own-tmpl', 'My calendar', 'user');
INSERT INTO lifecycle_rules (id, care_template_id, action, reference, offset_min_days, offset_max_days,
                             label) VALUES ('own-rule', 'own-tmpl', 'sowOutdoor', 'lastFrost', 7, 14, 'Sow');
INSERT INTO crops (id, name, source, notes, also_known_as, succession_enabled, default_care_template_id)
  VALUES ('own-crop', '%1', 'user', 'Pick the lower leaves.', 'Cavolo nero', 0, 'own-tmpl');
INSERT INTO varieties (id, crop_id, name, is_default, source)
  SELECT column1, 'own-crop', column2, column3, 'user' FROM (VALUES %2);
INSERT INTO plantings (id, variety_id, started_method, started_date)
  SELECT column1, column2, 'directSow', 1700000000 FROM (VALUES %3);
INSERT INTO reminders (id, title, scheduled_for, status, notes)
  VALUES ('own-r', 'Sow', 1800000000, 'pending', '[lifecycle-own-rule-2027@own-p]');
)sql")
                                .arg(QString::fromUtf8(c.crop), QString::fromUtf8(c.varietySql),
                                     QString::fromUtf8(c.plantingSql));
        writeUpgradedCatalogueFile(file.path(), 129, sql);
        ScopedAssetRoot shipped(vd::AssetFolder::sourceFolder());
        // Read before the first start, to have the catalogue's calendar as it was before the
        // merge. A variety's own override wins over the crop's default. Only the last case has a
        // 'cat-p' planting; in the others the value is never compared.
        const QString calendarOfCatalogue = fileRows.text(
            QStringLiteral("SELECT COALESCE(v.care_overrides_id, c.default_care_template_id) FROM plantings "
                           "p JOIN varieties "
                           "v ON v.id = p.variety_id JOIN crops c ON c.id = v.crop_id WHERE p.id = 'cat-p'"));

        runBootTasks(file.db());
        // The second start finds the user's crop already folded in and must leave that result
        // alone.
        runBootTasks(file.db());

        EXPECT_EQ(fileRows.count(QStringLiteral("SELECT COUNT(*) FROM crops WHERE id = 'own-crop'")), 0);
        const auto survivor =
            file.db().crops().select(QStringLiteral("name = ?"), {QString::fromUtf8(c.survivor)});
        // Stops here unless exactly one row matched, because front() on an empty result is
        // undefined.
        ASSERT_EQ(survivor.size(), 1u);
        // Looks for the user's text within the notes, which leaves room for catalogue text beside
        // it.
        EXPECT_TRUE(
            survivor.front().notes.value_or(QString()).contains(QStringLiteral("Pick the lower leaves.")));
        // The user's crop was stored with succession off, and that choice has to carry over to the
        // surviving row.
        EXPECT_FALSE(survivor.front().successionEnabled);
        for (const ResultRow& row : file.db().select(QStringLiteral(
                 "SELECT p.id, c.name AS crop, COALESCE(v.care_overrides_id, c.default_care_template_id) AS "
                 "calendar FROM plantings p JOIN varieties v ON v.id = p.variety_id JOIN crops c ON c.id = "
                 "v.crop_id"))) {
            const QString planting = row.text(QStringLiteral("id"));
            // Skips any planting that this case did not insert.
            if (!planting.startsWith(QStringLiteral("own-")) && planting != QStringLiteral("cat-p"))
                continue;
            SCOPED_TRACE(planting.toStdString());
            EXPECT_EQ(row.text(QStringLiteral("crop")), QString::fromUtf8(c.survivor));
            // The catalogue's own planting keeps the catalogue's calendar.
            EXPECT_EQ(row.text(QStringLiteral("calendar")),
                      planting == QStringLiteral("cat-p") ? calendarOfCatalogue : QStringLiteral("own-tmpl"));
        }
        // The rule has to keep its id, not just its content, since the reminder's key names
        // 'own-rule'.
        EXPECT_EQ(
            fileRows.count(QStringLiteral("SELECT COUNT(*) FROM lifecycle_rules WHERE id = 'own-rule'")), 1);
        EXPECT_EQ(fileRows.text(QStringLiteral("SELECT notes FROM reminders WHERE id = 'own-r'")),
                  QStringLiteral("[lifecycle-own-rule-2027@own-p]"));
        // The user's 'own-v' comes in flagged as default. Moving it across unchanged beside a
        // catalogue default would give 2.
        EXPECT_EQ(
            fileRows.count(QStringLiteral("SELECT COUNT(*) FROM varieties WHERE crop_id = (SELECT id FROM "
                                          "crops WHERE name = ?) AND is_default = 1"),
                           {QString::fromUtf8(c.survivor)}),
            1);
    }
}

} // namespace
} // namespace vd
