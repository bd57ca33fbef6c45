#include "data/schema/schema_migrator.h"

#include <gtest/gtest.h>

using vd::SchemaMigrator;

TEST(LegacyWinterConfig, BuildsEquipmentJson) {
    struct Case {
        const char* config;
        const char* expected; // nullptr: no equipment
    };
    const Case cases[] = {
        {R"({"deep": 2, "medium": "1"})",
         R"({"unit":"frame","boxes":[{"size":"deep","frames":10,"role":"brood"},{"size":"deep","frames":10,"role":"brood"},{"size":"medium","frames":10,"role":"super_"}]})"},
        {R"({"shallow": 1, "notes": "windbreak"})",
         R"({"unit":"frame","boxes":[{"size":"shallow","frames":10,"role":"super_"}]})"},
        {R"({"deep": 0})", nullptr},
        {R"({"deep": -3})", nullptr},
        {R"({"deep": 2.5})", nullptr},
        {R"([1, 2])", nullptr},
        {"not json", nullptr},
        {"   ", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = SchemaMigrator::equipmentJsonFromLegacyWinterConfig(QString::fromUtf8(c.config));
        if (c.expected)
            EXPECT_EQ(got.value_or("<none>").toStdString(), c.expected) << c.config;
        else
            EXPECT_FALSE(got.has_value()) << c.config;
    }
    EXPECT_FALSE(SchemaMigrator::equipmentJsonFromLegacyWinterConfig(std::nullopt).has_value());
}

TEST(LegacyWinterConfig, ClampsToTwentyBoxes) {
    const auto got = SchemaMigrator::equipmentJsonFromLegacyWinterConfig(QStringLiteral(R"({"deep": 35})"));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->count(QStringLiteral("\"deep\"")), 20);
}

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "support/temp_database.h"

#include <QFile>
#include <QUuid>
#include <sqlite3.h>

using vd::GardenDatabase;
using vd::test::TempDatabase;

namespace {
int countSqlRows(GardenDatabase& db, const QString& sql) {
    return static_cast<int>(db.selectFirst(sql)->integer(QStringLiteral("n")));
}
} // namespace

TEST(SchemaMigratorOpen, NewFileHasTheWholeSchemaAndItsSeedRows) {
    TempDatabase temp;
    auto& db = temp.db();
    EXPECT_EQ(SchemaMigrator::storedVersion(db), GardenDatabase::kSchemaVersion);
    EXPECT_EQ(
        countSqlRows(db, QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table'")),
        GardenDatabase::kTableCount);
    EXPECT_EQ(
        countSqlRows(
            db, QStringLiteral(
                    "SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%'")),
        85);
    EXPECT_TRUE(SchemaMigrator::missingDeclaredColumns(db).isEmpty());
    const QString device =
        db.selectFirst(QStringLiteral("SELECT device_id FROM sync_state WHERE id = 'singleton'"))
            ->text(QStringLiteral("device_id"));
    EXPECT_EQ(QUuid(device).version(), QUuid::Random);
    const auto bucket = db.selectFirst(QStringLiteral("SELECT name, height_in FROM buckets WHERE id = ?"),
                                       {QString::fromLatin1(SchemaMigrator::kDefaultBucketId)});
    ASSERT_TRUE(bucket.has_value());
    EXPECT_EQ(bucket->text(QStringLiteral("name")), QStringLiteral("5-gallon pail"));
    EXPECT_DOUBLE_EQ(bucket->real(QStringLiteral("height_in")), 14.0625);
    // A new file needs no backup: nothing was upgraded.
    EXPECT_FALSE(QFile::exists(SchemaMigrator::backupPathFor(temp.path(), 0)));
}

TEST(SchemaMigratorOpen, BeforeOpenRepairsWhatOlderFilesLack) {
    TempDatabase temp;
    auto& db = temp.db();
    db.execute(QStringLiteral("ALTER TABLE compost_bins DROP COLUMN property_id"));
    db.execute(QStringLiteral("DROP TABLE plant_diseases"));
    db.execute(QStringLiteral(
        "INSERT INTO finance_entries (id, entry_type, amount, currency_code, occurred_at, category, "
        "domain_tag) VALUES ('a', 'expense', 1, 'USD', 0, 'feed', 'Bees'), "
        "('b', 'expense', 1, 'USD', 0, 'feed', 'bees'), "
        "('c', 'expense', 1, 'USD', 0, 'feed', 'otherLivestock'), "
        "('d', 'sale', 1, 'USD', 0, 'feed', 'garden')"));
    SchemaMigrator::beforeOpen(db);
    // The ensured column comes back as plain TEXT, without a reference clause.
    const auto info = db.select(
        QStringLiteral("SELECT type FROM pragma_table_info('compost_bins') WHERE name = 'property_id'"));
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].text(QStringLiteral("type")), QStringLiteral("TEXT"));
    EXPECT_TRUE(
        db.select(QStringLiteral(
                      "SELECT 1 FROM pragma_foreign_key_list('compost_bins') WHERE \"from\" = 'property_id'"))
            .empty());
    // An index whose table is missing is skipped.
    EXPECT_EQ(
        countSqlRows(
            db, QStringLiteral(
                    "SELECT COUNT(*) AS n FROM sqlite_master WHERE name = 'idx_plant_diseases_planting_id'")),
        0);
    std::map<QString, QString> domains;
    for (const auto& row : db.select(QStringLiteral("SELECT id, domain_tag FROM finance_entries")))
        domains[row.text(QStringLiteral("id"))] = row.text(QStringLiteral("domain_tag"));
    EXPECT_EQ(domains,
              (std::map<QString, QString>{{"a", ""}, {"b", "bees"}, {"c", "otherLivestock"}, {"d", ""}}));
}

// A file from a newer build is refused, not stamped back to this build's version.
TEST(SchemaMigratorOpen, AFileStampedAboveTheCurrentVersionIsRefusedAndKeepsItsVersion) {
    TempDatabase temp;
    temp.db().execute(QStringLiteral("PRAGMA user_version = %1").arg(GardenDatabase::kSchemaVersion + 1));
    temp.db().close();
    auto again = temp.another();
    EXPECT_THROW(again->select(QStringLiteral("SELECT 1")), vd::NewerFileError);
    again->close();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(temp.path().toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), GardenDatabase::kSchemaVersion + 1);
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
}
