#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/crash_log.h"
#include "data/schema/schema_migrator.h"
#include "data/schema/upgrade_data_steps.h"
#include "data/tables/crops_table.h"
#include "data/tables/queens_table.h"
#include "platform/clock.h"
#include "support/captured_crash_log.h"
#include "support/older_schema_fixture.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vd;
using vd::test::CapturedCrashLog;
using vd::test::OlderSchemaFixture;
using vd::test::TempDatabase;

namespace {

// Statements on a file without the application's open (no upgrade runs).
void rawExec(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << " in " << sql.toStdString();
}

// The first integer a query gives on a file, read without the application's open.
int rawInteger(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

int rawVersion(const QString& path) {
    return rawInteger(path, "PRAGMA user_version");
}

// The CHECK constraints of a CREATE TABLE text, blanks and quotes dropped.
QStringList checksOf(const QString& createSql) {
    QStringList out;
    static const QRegularExpression check(QStringLiteral("\\bCHECK\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    auto it = check.globalMatch(createSql);
    while (it.hasNext()) {
        const auto m = it.next();
        int depth = 1;
        qsizetype i = m.capturedEnd();
        bool inText = false;
        for (; i < createSql.size() && depth > 0; ++i) {
            const QChar ch = createSql[i];
            if (ch == u'\'')
                inText = !inText;
            else if (!inText && ch == u'(')
                ++depth;
            else if (!inText && ch == u')')
                --depth;
        }
        QString body = createSql.mid(m.capturedEnd(), i - 1 - m.capturedEnd());
        body.remove(u'"');
        out << body.simplified();
    }
    return out;
}

QString indexColumns(GardenDatabase& db, const QString& index) {
    QStringList columns;
    for (const auto& c : db.select(QStringLiteral("PRAGMA index_info(\"%1\")").arg(index)))
        columns << c.text(QStringLiteral("name"));
    return columns.join(QStringLiteral(", "));
}

// What the schema of an open file says: tables, indexes with their columns and uniqueness, columns,
// references, UNIQUE keys and CHECKs, keyed for a diff.
std::map<QString, QString> schemaOf(GardenDatabase& db) {
    std::map<QString, QString> out;
    for (const auto& row :
         db.select(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE "
                                  "type = 'table' ORDER BY name"))) {
        const QString type = row.text(QStringLiteral("type"));
        const QString name = row.text(QStringLiteral("name"));
        out[type + u' ' + name] = row.text(QStringLiteral("tbl_name"));
        for (const auto& c : db.select(QStringLiteral("PRAGMA table_info(\"%1\")").arg(name)))
            out[QStringLiteral("column ") + name + u'.' + c.text(QStringLiteral("name"))] =
                QStringLiteral("%1 notnull=%2 default=%3 pk=%4")
                    .arg(c.text(QStringLiteral("type")), c.text(QStringLiteral("notnull")),
                         c.text(QStringLiteral("dflt_value")), c.text(QStringLiteral("pk")));
        for (const auto& f : db.select(QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(name)))
            out[QStringLiteral("reference ") + name + u'.' + f.text(QStringLiteral("from"))] =
                f.text(QStringLiteral("table")) + u'(' + f.text(QStringLiteral("to")) + QStringLiteral(") ") +
                f.text(QStringLiteral("on_delete"));
        for (const auto& i : db.select(QStringLiteral("PRAGMA index_list(\"%1\")").arg(name))) {
            const QString index = i.text(QStringLiteral("name"));
            const QString origin = i.text(QStringLiteral("origin"));
            const QString columns = indexColumns(db, index);
            if (origin == QLatin1String("u"))
                out[QStringLiteral("unique key ") + name + u'(' + columns + u')'] = QString();
            else if (origin == QLatin1String("c"))
                out[QStringLiteral("index ") + index] =
                    name + u'(' + columns + QStringLiteral(") unique=") + i.text(QStringLiteral("unique"));
        }
        for (const QString& c : checksOf(row.text(QStringLiteral("sql"))))
            out[QStringLiteral("check ") + name + QStringLiteral(": ") + c] = QString();
    }
    return out;
}

std::set<QString> differences(const std::map<QString, QString>& upgraded,
                              const std::map<QString, QString>& fresh) {
    std::set<QString> out;
    for (const auto& [key, value] : upgraded) {
        const auto it = fresh.find(key);
        if (it == fresh.end())
            out.insert(QStringLiteral("extra ") + key);
        else if (it->second != value)
            out.insert(QStringLiteral("changed ") + key);
    }
    for (const auto& [key, value] : fresh)
        if (!upgraded.count(key))
            out.insert(QStringLiteral("missing ") + key);
    return out;
}

// Differences between an upgraded and a new file that the history itself leaves, and the starting
// versions below which each can appear.
struct KnownDifference {
    int below;
    const char* difference;
};
// clang-format off
const KnownDifference kKnownDifferences[] = {
    // Unique indexes only the upgrade steps create; new files hold the same keys as table constraints.
    {141, "extra index idx_hive_winter_configs_hive_year"},
    {141, "extra index idx_planting_year_ratings_unique"},
    // Columns added by plain ALTER statements keep the statement's type names.
    {141, "changed column plantings.needs_placement"},
    {141, "changed column drought_sync_state.last_error_at"},
    // ... and carry no CHECK of their own.
    {141, "missing check plantings: needs_placement IN (0, 1)"},
    {42, "missing check user_profile: hive_genetics_heritability_weighted IN (0, 1)"},
    // updated_at and created_at added with DEFAULT 0 and filled by the older history.
    {31, "changed column hive_inspections.updated_at"},
    {31, "changed column honey_harvests.updated_at"},
    {31, "changed column egg_logs.updated_at"},
    {31, "changed column flock_events.updated_at"},
    {31, "changed column livestock_events.updated_at"},
    {31, "changed column treatments.updated_at"},
    {31, "changed column reminders.updated_at"},
    {31, "changed column compost_events.updated_at"},
    {31, "changed column hive_events.updated_at"},
    {33, "changed column lifecycle_rules.created_at"},
    {33, "changed column lifecycle_rules.updated_at"},
    {33, "changed column care_rules.created_at"},
    {33, "changed column care_rules.updated_at"},
};
// clang-format on

bool isKnown(const QString& difference, int fromVersion) {
    for (const auto& k : kKnownDifferences)
        if (fromVersion < k.below && difference == QLatin1String(k.difference))
            return true;
    return false;
}

class SchemaUpgrade : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(SchemaUpgrade, ReachesTheSchemaOfANewFileAndKeepsEveryRow) {
    const int from = GetParam();
    TempDatabase upgraded;
    OlderSchemaFixture::write(upgraded.path(), from, OlderSchemaFixture::Rows::oneInEveryTable);
    QFile::setPermissions(upgraded.path(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(rawVersion(upgraded.path()), from);

    EXPECT_EQ(SchemaMigrator::storedVersion(upgraded.db()), GardenDatabase::kSchemaVersion);
    EXPECT_TRUE(SchemaMigrator::missingDeclaredColumns(upgraded.db()).isEmpty());
    EXPECT_EQ(upgraded.db()
                  .selectFirst(QStringLiteral("PRAGMA foreign_keys"))
                  ->integer(QStringLiteral("foreign_keys")),
              1);
    EXPECT_TRUE(upgraded.db().select(QStringLiteral("PRAGMA foreign_key_check")).empty());
    // The file as it was before the upgrade stays beside it, no more readable than the file.
    const QString backup = SchemaMigrator::backupPathFor(upgraded.path(), from);
    EXPECT_EQ(rawVersion(backup), from);
    EXPECT_EQ(QFile::permissions(backup), QFile::permissions(upgraded.path()));

    TempDatabase fresh;
    QStringList unexpected;
    for (const QString& d : differences(schemaOf(upgraded.db()), schemaOf(fresh.db())))
        if (!isKnown(d, from))
            unexpected << d;
    EXPECT_TRUE(unexpected.isEmpty()) << "from " << from << ":\n" << unexpected.join(u'\n').toStdString();

    QStringList lost;
    for (const auto& [table, condition] : OlderSchemaFixture::rowConditions(from))
        if (upgraded.db()
                .select(QStringLiteral("SELECT 1 FROM \"%1\" WHERE %2").arg(table, condition))
                .empty())
            lost << table;
    EXPECT_TRUE(lost.isEmpty()) << "from " << from << ", rows lost in: " << lost.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(FromOlderVersions, SchemaUpgrade,
                         ::testing::Values(1, 5, 12, 30, 54, 58, 77, 88, 94, 114, 115, 124, 133, 137, 140),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

namespace {

// A file written as `version` left it, with `rows` inserted, opened by the application.
class UpgradedFile {
public:
    UpgradedFile(int version, const QString& rows = {}) {
        OlderSchemaFixture::write(m_temp.path(), version);
        if (!rows.isEmpty())
            rawExec(m_temp.path(), rows);
    }
    GardenDatabase& db() { return m_temp.db(); }
    QString path() const { return m_temp.path(); }
    std::vector<ResultRow> rows(const QString& sql) { return db().select(sql); }

private:
    TempDatabase m_temp;
};

} // namespace

TEST(UpgradeDataSteps, YardsBecomeOneApiaryPerName) {
    UpgradedFile file(114, QStringLiteral("INSERT INTO hives (id, name, established_date, yard) VALUES "
                                          "('h1', 'A', 0, 'North field'), ('h2', 'B', 0, '  North field  '), "
                                          "('h3', 'C', 0, 'north field'), "
                                          "('h4', 'D', 0, NULL), ('h5', 'E', 0, 'South')"));
    const QString north = UpgradeDataSteps::apiaryIdForYard(QStringLiteral("North field"));
    EXPECT_EQ(north, UpgradeDataSteps::apiaryIdForYard(QStringLiteral(" north FIELD ")));
    EXPECT_EQ(QUuid(north).version(), QUuid::Sha1);

    const auto apiaries = file.rows(QStringLiteral("SELECT id, name FROM apiaries ORDER BY name"));
    ASSERT_EQ(apiaries.size(), 2u);
    EXPECT_EQ(apiaries[0].text(QStringLiteral("id")), north);
    EXPECT_EQ(apiaries[0].text(QStringLiteral("name")).toLower(), QStringLiteral("north field"));
    EXPECT_EQ(apiaries[1].text(QStringLiteral("name")), QStringLiteral("South"));

    for (const auto& hive : file.rows(QStringLiteral("SELECT id, apiary_id, yard FROM hives"))) {
        const QString id = hive.text(QStringLiteral("id"));
        if (id == QLatin1String("h4"))
            EXPECT_TRUE(isNull(hive.value(QStringLiteral("apiary_id"))));
        else if (id == QLatin1String("h5"))
            EXPECT_EQ(hive.text(QStringLiteral("apiary_id")), apiaries[1].text(QStringLiteral("id")));
        else
            EXPECT_EQ(hive.text(QStringLiteral("apiary_id")), north) << id.toStdString();
    }
    // The free text stays.
    EXPECT_EQ(
        file.rows(QStringLiteral("SELECT yard FROM hives WHERE id = 'h2'"))[0].text(QStringLiteral("yard")),
        QStringLiteral("  North field  "));
}

TEST(UpgradeDataSteps, EquipmentFromTheLatestWinterConfiguration) {
    UpgradedFile file(
        115,
        QStringLiteral("INSERT INTO hives (id, name, established_date) VALUES ('h1', 'A', 0), ('h2', 'B', 0);"
                       "INSERT INTO hive_winter_configs (id, hive_id, winter_start_year, config_json) VALUES "
                       "('w1', 'h1', 2023, '{\"deep\": 5}'), ('w2', 'h1', 2024, '{\"deep\": 2}'), "
                       "('w3', 'h2', 2024, '{\"deep\": 0}')"));
    const auto hives =
        file.rows(QStringLiteral("SELECT id, equipment_json, equipment_updated_at FROM hives ORDER BY id"));
    ASSERT_EQ(hives.size(), 2u);
    EXPECT_EQ(hives[0].text(QStringLiteral("equipment_json")),
              QStringLiteral(R"({"unit":"frame","boxes":[{"size":"deep","frames":10,"role":"brood"},)"
                             R"({"size":"deep","frames":10,"role":"brood"}]})"));
    EXPECT_FALSE(isNull(hives[0].value(QStringLiteral("equipment_updated_at"))));
    EXPECT_TRUE(isNull(hives[1].value(QStringLiteral("equipment_json"))));
    EXPECT_TRUE(isNull(hives[1].value(QStringLiteral("equipment_updated_at"))));
}

TEST(UpgradeDataSteps, YearRatingsFromArchiveOrStartYear) {
    const auto secs = [](int y) { return QDateTime(QDate(y, 6, 15), QTime(12, 0)).toSecsSinceEpoch(); };
    UpgradedFile file(94,
                      QStringLiteral("INSERT INTO crops (id, name) VALUES ('c', 'Tomato');"
                                     "INSERT INTO varieties (id, crop_id, name) VALUES ('v', 'c', 'Roma');"
                                     "INSERT INTO plantings (id, variety_id, started_method, started_date, "
                                     "archived_at, performance_rating, status) "
                                     "VALUES ('p1', 'v', 'directSow', %1, %2, 'good', 'archived'), ('p2', "
                                     "'v', 'directSow', %3, NULL, 'poor', "
                                     "'active'), ('p3', 'v', 'directSow', %3, NULL, NULL, 'active')")
                          .arg(secs(2019))
                          .arg(secs(2021))
                          .arg(secs(2020)));
    const auto ratings = file.rows(
        QStringLiteral("SELECT planting_id, year, rating FROM planting_year_ratings ORDER BY planting_id"));
    ASSERT_EQ(ratings.size(), 2u);
    EXPECT_EQ(ratings[0].text(QStringLiteral("planting_id")), QStringLiteral("p1"));
    EXPECT_EQ(ratings[0].integer(QStringLiteral("year")), 2021);
    EXPECT_EQ(ratings[0].text(QStringLiteral("rating")), QStringLiteral("good"));
    EXPECT_EQ(ratings[1].text(QStringLiteral("planting_id")), QStringLiteral("p2"));
    EXPECT_EQ(ratings[1].integer(QStringLiteral("year")), 2020);
}

TEST(UpgradeDataSteps, CategoryBecomesUseAndHabitWithoutLosingVarieties) {
    UpgradedFile file(
        88,
        QStringLiteral(
            "INSERT INTO crops (id, name, category, is_perennial) VALUES "
            "('shrub', 'Blueberry', 'shrub', 1), ('veg', 'Carrot', 'vegetable', 0), ('flower', 'Zinnia', "
            "'flower', 0), "
            "('tree', 'Apple', 'tree', 1), ('grass', 'Switchgrass', 'grass', 1), ('herb', 'Sage', 'herb', 1);"
            "INSERT INTO varieties (id, crop_id, name) VALUES ('v1', 'shrub', 'Duke'), ('v2', 'veg', "
            "'Nantes')"));
    struct Expected {
        const char* id;
        const char* use;
        const char* habit;
    };
    const Expected expected[] = {
        {"shrub", "other", "shrub"},
        {"veg", "vegetable", "herbaceous"},
        {"flower", "ornamental", "herbaceous"},
        {"tree", "other", "tree"},
        {"grass", "grass", "grass"},
        {"herb", "herb", "unknown"},
    };
    for (const auto& e : expected) {
        const auto row = file.db().selectFirst(
            QStringLiteral("SELECT plant_use, habit FROM crops WHERE id = ?"), {QString::fromLatin1(e.id)});
        ASSERT_TRUE(row.has_value()) << e.id;
        EXPECT_EQ(row->text(QStringLiteral("plant_use")), QLatin1String(e.use)) << e.id;
        EXPECT_EQ(row->text(QStringLiteral("habit")), QLatin1String(e.habit)) << e.id;
    }
    // The rebuild ran with enforcement off: the varieties' cascade did not fire.
    EXPECT_EQ(file.rows(QStringLiteral("SELECT id FROM varieties")).size(), 2u);
    EXPECT_TRUE(file.db().crops().all().size() == 6u);
}

TEST(UpgradeDataSteps, WinterConfigurationsGoToTheCurrentWinter) {
    struct Case {
        QDate today;
        int winter;
    };
    for (const Case& c : {Case{QDate(2026, 10, 3), 2026}, Case{QDate(2026, 3, 3), 2025}}) {
        ScopedClock clock(QDateTime(c.today, QTime(10, 0)));
        UpgradedFile file(
            64, QStringLiteral("INSERT INTO hives (id, name, established_date, winter_config_json) VALUES "
                               "('h1', 'A', 0, '{\"deep\":2}'), ('h2', 'B', 0, ''), ('h3', 'C', 0, NULL)"));
        const auto rows = file.rows(
            QStringLiteral("SELECT hive_id, winter_start_year, config_json FROM hive_winter_configs"));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].text(QStringLiteral("hive_id")), QStringLiteral("h1"));
        EXPECT_EQ(rows[0].integer(QStringLiteral("winter_start_year")), c.winter);
        EXPECT_EQ(rows[0].text(QStringLiteral("config_json")), QStringLiteral("{\"deep\":2}"));
    }
}

TEST(UpgradeDataSteps, IrrigatedPropertiesGetAWholePropertyZone) {
    UpgradedFile file(55,
                      QStringLiteral("INSERT INTO properties (id, user_profile_id, name, irrigation_type, "
                                     "irrigation_minutes_per_run, irrigation_runs_per_week, "
                                     "soil_type) VALUES ('drip', 'u', 'Farm', 'drip', 20, 3, 'loam'), "
                                     "('dry', 'u', 'Lot', 'none', NULL, NULL, NULL), "
                                     "('unset', 'u', 'Yard', NULL, NULL, NULL, NULL)"));
    const auto zones =
        file.rows(QStringLiteral("SELECT property_id, name, irrigation_type, irrigation_minutes_per_run, "
                                 "irrigation_runs_per_week, soil_type, "
                                 "is_enabled FROM irrigation_zones"));
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].text(QStringLiteral("property_id")), QStringLiteral("drip"));
    EXPECT_EQ(zones[0].text(QStringLiteral("name")), QStringLiteral("Whole property"));
    EXPECT_EQ(zones[0].integer(QStringLiteral("irrigation_minutes_per_run")), 20);
    EXPECT_EQ(zones[0].text(QStringLiteral("soil_type")), QStringLiteral("loam"));
    EXPECT_EQ(zones[0].integer(QStringLiteral("is_enabled")), 1);
}

TEST(UpgradeDataSteps, OwnDeviceIdAmongThePeersIsReplaced) {
    for (const bool duplicated : {true, false}) {
        const QString peer = duplicated ? QStringLiteral("6f1c2a4e-8d3b-4c5e-9a7f-0b1d2e3f4a5b")
                                        : QStringLiteral("11111111-2222-4333-8444-555555555555");
        UpgradedFile file(31, QStringLiteral("INSERT INTO sync_peers (device_id) VALUES ('%1')").arg(peer));
        const QString own =
            file.rows(QStringLiteral("SELECT device_id FROM sync_state WHERE id = 'singleton'"))[0].text(
                QStringLiteral("device_id"));
        const auto peers = file.rows(QStringLiteral("SELECT device_id FROM sync_peers"));
        if (duplicated) {
            EXPECT_NE(own, peer);
            EXPECT_EQ(QUuid(own).version(), QUuid::Random);
            EXPECT_TRUE(peers.empty());
        } else {
            EXPECT_EQ(own, QStringLiteral("6f1c2a4e-8d3b-4c5e-9a7f-0b1d2e3f4a5b"));
            EXPECT_EQ(peers.size(), 1u);
        }
    }
}

TEST(UpgradeDataSteps, PresetTreatmentTextsKeepTheirApostrophe) {
    UpgradedFile file(
        69,
        QStringLiteral("INSERT INTO treatment_types (id, name, target_kind, source) VALUES ('oa', 'Oxalic "
                       "acid', 'hive', 'preset'), "
                       "('ag', 'ApiGuard', 'hive', 'preset'), ('mine', 'Oxalic acid', 'hive', 'custom')"));
    const auto oa =
        file.rows(QStringLiteral("SELECT notes, sources_json FROM treatment_types WHERE id = 'oa'"))[0];
    EXPECT_TRUE(
        oa.text(QStringLiteral("notes")).endsWith(QStringLiteral("always follow YOUR product's label.")));
    const auto sources = nlohmann::json::parse(oa.text(QStringLiteral("sources_json")).toStdString());
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_TRUE(oa.text(QStringLiteral("sources_json")).contains(QStringLiteral("\", \"")));
    const auto ag =
        file.rows(QStringLiteral("SELECT sources_json, default_application_count, default_interval_days FROM "
                                 "treatment_types WHERE id = 'ag'"))[0];
    EXPECT_EQ(nlohmann::json::parse(ag.text(QStringLiteral("sources_json")).toStdString()).size(), 1u);
    EXPECT_EQ(ag.integer(QStringLiteral("default_application_count")), 2);
    EXPECT_EQ(ag.integer(QStringLiteral("default_interval_days")), 14);
    EXPECT_TRUE(isNull(
        file.rows(QStringLiteral("SELECT sources_json FROM treatment_types WHERE id = 'mine'"))[0].value(
            QStringLiteral("sources_json"))));
}

TEST(SchemaUpgradeSteps, FromVersion137OnlyTheNewerBlocksRunAndOneStepFails) {
    CapturedCrashLog log;
    UpgradedFile file(137);
    EXPECT_EQ(SchemaMigrator::storedVersion(file.db()), GardenDatabase::kSchemaVersion);
    const QString text = log.text();
    EXPECT_EQ(text.count(QStringLiteral("migration ")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("migration v139 equipment.customCategoryLabel")), 1);
}

TEST(SchemaUpgradeSteps, AColumnAlreadyThereDoesNotLockTheFileOut) {
    // A file that an interrupted earlier attempt left with one of block 3's columns in place.
    UpgradedFile file(2, QStringLiteral("ALTER TABLE plantings ADD COLUMN performance_rating TEXT"));
    EXPECT_EQ(SchemaMigrator::storedVersion(file.db()), GardenDatabase::kSchemaVersion);
    EXPECT_TRUE(SchemaMigrator::missingDeclaredColumns(file.db()).isEmpty());
}

TEST(SchemaUpgradeSteps, AFailedOldStepPutsTheFileBackAndTheNextOpenRetries) {
    TempDatabase temp;
    OlderSchemaFixture::write(temp.path(), 6);
    rawExec(temp.path(),
            QStringLiteral(
                "CREATE TABLE outage (x);"
                "CREATE TRIGGER transient BEFORE UPDATE ON birds WHEN (SELECT COUNT(*) FROM outage) = 0 "
                "BEGIN SELECT RAISE(ABORT, 'disk hiccup'); END;"));
    rawExec(temp.path(),
            QStringLiteral(
                "INSERT INTO birds (id, flock_id, acquired_date, poultry_kind) VALUES ('b1', 'f', 0, '')"));
    CapturedCrashLog log;
    try {
        temp.db().select(QStringLiteral("SELECT 1"));
        FAIL() << "the open should fail";
    } catch (const SchemaUpgradeError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("disk hiccup"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("runs again at the next open")));
    }
    EXPECT_TRUE(log.text().contains(QStringLiteral("migration v6 upgrade")));
    const QString backup = SchemaMigrator::backupPathFor(temp.path(), 6);
    EXPECT_TRUE(QFile::exists(backup));
    EXPECT_EQ(rawVersion(temp.path()), 6);
    EXPECT_EQ(rawVersion(backup), 6);
    temp.db().close();

    // Put back as it was: nothing of the newer history remains.
    EXPECT_EQ(rawInteger(temp.path(), "SELECT COUNT(*) FROM sqlite_master WHERE name = 'equipment'"), 0);
    EXPECT_EQ(rawInteger(temp.path(), "SELECT COUNT(*) FROM birds WHERE poultry_kind = ''"), 1);

    // The outage is over.
    rawExec(temp.path(), QStringLiteral("INSERT INTO outage VALUES (1)"));

    auto again = temp.another();
    EXPECT_EQ(SchemaMigrator::storedVersion(*again), GardenDatabase::kSchemaVersion);
    EXPECT_TRUE(SchemaMigrator::missingDeclaredColumns(*again).isEmpty());
    EXPECT_EQ(again->selectFirst(QStringLiteral("SELECT poultry_kind FROM birds WHERE id = 'b1'"))
                  ->text(QStringLiteral("poultry_kind")),
              QStringLiteral("chicken"));
}

TEST(SchemaUpgradeSteps, AMissingColumnIsNeverStamped) {
    TempDatabase temp;
    OlderSchemaFixture::write(temp.path(), 140);
    // No step of the history adds hives.notes back.
    rawExec(temp.path(), QStringLiteral("ALTER TABLE hives DROP COLUMN notes"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto db = temp.another();
        try {
            db->select(QStringLiteral("SELECT 1"));
            FAIL() << "the open should fail";
        } catch (const SchemaUpgradeError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("hives.notes"))) << e.message().toStdString();
        }
        EXPECT_EQ(rawVersion(temp.path()), 140);
    }
    // The file is as it was: block 141's columns are not there.
    EXPECT_EQ(rawInteger(temp.path(),
                         "SELECT COUNT(*) FROM pragma_table_info('fertigation_setups') WHERE name = "
                         "'ignored_refill_count'"),
              0);
}

TEST(SchemaOperations, RebuildRestoresForeignKeysOnEveryPath) {
    TempDatabase temp;
    auto& db = temp.db();
    db.execute(QStringLiteral("INSERT INTO crops (id, name) VALUES ('c', 'Kale')"));
    const auto enforcement = [&] {
        return db.selectFirst(QStringLiteral("PRAGMA foreign_keys"))->integer(QStringLiteral("foreign_keys"));
    };
    EXPECT_THROW(
        SchemaMigrator::rebuildTable(db, QStringLiteral("crops"),
                                     {{QStringLiteral("plant_use"), QStringLiteral("no_such_column")}}),
        SqliteError);
    EXPECT_EQ(enforcement(), 1);
    EXPECT_EQ(db.crops().all().size(), 1u);

    EXPECT_THROW(db.transaction([&] { SchemaMigrator::rebuildTable(db, QStringLiteral("crops"), {}); }),
                 SqliteError);
    EXPECT_EQ(enforcement(), 1);

    SchemaMigrator::rebuildTable(db, QStringLiteral("crops"),
                                 {{QStringLiteral("notes"), QStringLiteral("'rebuilt'")}});
    EXPECT_EQ(enforcement(), 1);
    EXPECT_EQ(db.crops().all().at(0).notes.value_or(QString()), QStringLiteral("rebuilt"));
}

TEST(UpgradeDataSteps, SmallerRewritesOfTheirBlocks) {
    struct Case {
        int from;
        const char* rows;
        const char* query; // one text value
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {5, "INSERT INTO honey_harvests (id, hive_id, harvested_at, weight) VALUES ('hh', 'gone', 0, 12.5)",
         "SELECT unit || ' ' || weight || ' ' || hive_id FROM honey_harvests", "lb 12.5 gone"},
        {15, "INSERT INTO properties (id, user_profile_id, irrigation_minutes_per_run, irrigation_runs_per_day, "
             "irrigation_runs_per_week) VALUES ('p', 'u', 10, 2, 3)",
         "SELECT irrigation_calibration_minutes FROM properties", "60"},
        {23, "INSERT INTO zones (id, property_id, name) VALUES ('z', 'p', 'Bed');"
             "INSERT INTO plantings (id, variety_id, started_method, started_date, zone_id) VALUES "
             "('p1', 'v', 'directSow', 0, 'z'), ('p2', 'v', 'directSow', 0, NULL)",
         "SELECT group_concat(planting_id || '/' || zone_id) FROM planting_zones", "p1/z"},
        {33, "INSERT INTO rule_templates (id, name, kind, applies_to, trigger_definition_json) VALUES "
             "('r', 'Egg log reminder', 'other', 'flock', '{}')",
         "SELECT kind || ' ' || default_time FROM rule_templates WHERE id = 'r'", "productionDue 20:00"},
        {41, "INSERT INTO queens (id, hive_id, introduction_date, origin) VALUES ('q', 'h', 0, 'swarmRecovery')",
         "SELECT origin FROM queens", "virginAfterSwarm"},
        {54, "INSERT INTO plantings (id, variety_id, started_method, started_date, status) VALUES "
             "('p1', 'v', 'directSow', 0, 'active'), ('p2', 'v', 'directSow', 0, 'archived')",
         "SELECT group_concat(id || '=' || COALESCE(irrigation_type, '-')) FROM plantings", "p1=none,p2=-"},
        {95, "INSERT INTO irrigation_zones (id, property_id, name, irrigation_minutes_per_run, irrigation_runs_per_week, "
             "created_at) VALUES ('iz', 'p', 'Front', 15, 2, 1000)",
         "SELECT irrigation_zone_id || ' ' || effective_from || ' ' || minutes_per_run || ' ' || runs_per_week "
         "FROM irrigation_zone_snapshots", "iz 1000 15 2"},
        {110, "INSERT INTO plantings (id, variety_id, started_method, started_date, row_label, quantity) VALUES "
              "('p1', 'v', 'directSow', 0, 'A', NULL), ('p2', 'v', 'directSow', 0, '', 4)",
         "SELECT group_concat(planting_id || ':' || row_label || ':' || quantity) FROM planting_rows", "p1:A:1"},
    };
    // clang-format on
    for (const auto& c : cases) {
        UpgradedFile file(c.from, QString::fromUtf8(c.rows));
        const auto rows = file.rows(QString::fromUtf8(c.query));
        ASSERT_EQ(rows.size(), 1u) << c.from;
        EXPECT_EQ(rows[0].text(rows[0].name(0)), QString::fromUtf8(c.expected)) << "from " << c.from;
    }
}

TEST(SchemaOperations, RetiringNativePerennialsMovesPlantingsBeforeCrops) {
    TempDatabase temp;
    auto& db = temp.db();
    db.execute(QStringLiteral("ALTER TABLE crops ADD COLUMN category TEXT"));
    db.execute(QStringLiteral(
        "INSERT INTO crops (id, name, category) VALUES ('c1', 'Switchgrass', 'nativePerennial'), "
        "('c2', 'Buttonbush', 'nativePerennial'), ('c3', 'Wild bergamot', 'nativePerennial'), ('c4', 'Kale', "
        "'vegetable');"));
    db.execute(QStringLiteral(
        "INSERT INTO varieties (id, crop_id, name) VALUES ('v1', 'c1', 'Wild'), ('v4', 'c4', 'Lacinato')"));
    db.execute(QStringLiteral("INSERT INTO plantings (id, variety_id, started_method, started_date) VALUES "
                              "('p1', 'v1', 'directSow', 0), ('p4', 'v4', 'directSow', 0)"));
    SchemaMigrator::retireNativePerennialCategory(db);
    std::map<QString, QString> crops;
    for (const auto& row :
         db.select(QStringLiteral("SELECT id, category || '/' || is_perennial AS v FROM crops")))
        crops[row.text(QStringLiteral("id"))] = row.text(QStringLiteral("v"));
    EXPECT_EQ(crops, (std::map<QString, QString>{
                         {"c1", "grass/1"}, {"c2", "shrub/1"}, {"c3", "flower/1"}, {"c4", "vegetable/0"}}));
    std::map<QString, QString> native;
    for (const auto& row :
         db.select(QStringLiteral("SELECT id, COALESCE(is_native, -1) AS v FROM plantings")))
        native[row.text(QStringLiteral("id"))] = row.text(QStringLiteral("v"));
    EXPECT_EQ(native, (std::map<QString, QString>{{"p1", "1"}, {"p4", "-1"}}));

    // Without the column there is nothing to do, and nothing fails.
    TempDatabase plain;
    EXPECT_NO_THROW(SchemaMigrator::retireNativePerennialCategory(plain.db()));
}

TEST(UpgradeDataSteps, EveryOlderFileRetiresNativePerennialsTheSameWay) {
    const QString rows = QStringLiteral(
        "INSERT INTO crops (id, name, category) VALUES ('c1', 'Switchgrass', 'nativePerennial'), "
        "('c2', 'Buttonbush', 'nativePerennial'), ('c3', 'Wild bergamot', 'nativePerennial');"
        "INSERT INTO varieties (id, crop_id, name) VALUES ('v1', 'c1', 'Wild');"
        "INSERT INTO plantings (id, variety_id, started_method, started_date) VALUES ('p1', 'v1', "
        "'directSow', 0)");
    const std::map<QString, QString> expected = {
        {"c1", "grass/grass/1"}, {"c2", "other/shrub/1"}, {"c3", "ornamental/unknown/1"}};
    for (const int from : {40, 76, 80, 82}) {
        UpgradedFile file(from, rows);
        std::map<QString, QString> crops;
        for (const auto& row : file.rows(QStringLiteral(
                 "SELECT id, plant_use || '/' || habit || '/' || is_perennial AS v FROM crops")))
            crops[row.text(QStringLiteral("id"))] = row.text(QStringLiteral("v"));
        EXPECT_EQ(crops, expected) << "from " << from;
        EXPECT_EQ(file.rows(QStringLiteral("SELECT is_native FROM plantings"))[0].integer(
                      QStringLiteral("is_native")),
                  1)
            << "from " << from;
    }
}

TEST(UpgradeDataSteps, UpgradedQueensClearTheirDaughtersLinkOnDelete) {
    for (const int from : {40, 41, 100}) {
        UpgradedFile file(
            from, from < 41
                      ? QString()
                      : QStringLiteral(
                            "INSERT INTO hives (id, name, established_date) VALUES ('h', 'A', 0);"
                            "INSERT INTO queens (id, hive_id, introduction_date) VALUES ('mother', 'h', 0);"
                            "INSERT INTO queens (id, hive_id, introduction_date, source_queen_id) VALUES "
                            "('daughter', 'h', 1, 'mother'), ('orphan', 'h', 2, 'gone')"));
        if (from < 41) {
            file.db().execute(
                QStringLiteral("INSERT INTO hives (id, name, established_date) VALUES ('h', 'A', 0)"));
            file.db().execute(QStringLiteral(
                "INSERT INTO queens (id, hive_id, introduction_date) VALUES ('mother', 'h', 0)"));
            file.db().execute(
                QStringLiteral("INSERT INTO queens (id, hive_id, introduction_date, source_queen_id) "
                               "VALUES ('daughter', 'h', 1, 'mother')"));
        }
        bool referenced = false;
        for (const auto& f : file.rows(QStringLiteral("PRAGMA foreign_key_list(queens)")))
            if (f.text(QStringLiteral("from")) == QLatin1String("source_queen_id"))
                referenced = f.text(QStringLiteral("table")) == QLatin1String("queens") &&
                             f.text(QStringLiteral("on_delete")) == QLatin1String("SET NULL");
        EXPECT_TRUE(referenced) << "from " << from;
        if (from >= 41) {
            EXPECT_TRUE(isNull(
                file.rows(QStringLiteral("SELECT source_queen_id FROM queens WHERE id = 'orphan'"))[0].value(
                    QStringLiteral("source_queen_id"))))
                << "a link to a queen already gone is cleared";
        }
        file.db().queens().deleteWhere(QStringLiteral("\"id\" = ?"), {QStringLiteral("mother")});
        EXPECT_TRUE(isNull(
            file.rows(QStringLiteral("SELECT source_queen_id FROM queens WHERE id = 'daughter'"))[0].value(
                QStringLiteral("source_queen_id"))))
            << "from " << from;
        EXPECT_TRUE(file.db().select(QStringLiteral("PRAGMA foreign_key_check")).empty());
    }
}

TEST(SchemaUpgradeSteps, AnUpgradeThatStopsPartWayKeepsTheCopyFromBeforeIt) {
    TempDatabase temp;
    OlderSchemaFixture::write(temp.path(), 94);
    rawExec(temp.path(), QStringLiteral("INSERT INTO crops (id, name) VALUES ('c', 'Kale')"));
    const QString backup = SchemaMigrator::backupPathFor(temp.path(), 94);
    const auto hasEquipment = [](const QString& path) {
        return rawInteger(path, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'equipment'");
    };

    // The process ends in the middle of the upgrade, after block 138 made `equipment`.
    const pid_t child = fork();
    if (child == 0) {
        SchemaMigrator::setStepObserver([](const QString& label) {
            if (label == QLatin1String("v95 plantings backfill"))
                _exit(0);
        });
        try {
            GardenDatabase(temp.path()).select(QStringLiteral("SELECT 1"));
        } catch (...) {
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the upgrade did not reach the step";
    ASSERT_EQ(rawVersion(temp.path()), 94);
    ASSERT_EQ(hasEquipment(temp.path()), 1) << "the file is half-upgraded";
    ASSERT_EQ(hasEquipment(backup), 0);

    // The next open finishes the upgrade and keeps the copy of the file as it was before.
    EXPECT_EQ(SchemaMigrator::storedVersion(temp.db()), GardenDatabase::kSchemaVersion);
    EXPECT_EQ(rawVersion(backup), 94);
    EXPECT_EQ(hasEquipment(backup), 0) << "the copy was replaced by the half-upgraded file";
    EXPECT_EQ(rawInteger(backup, "SELECT COUNT(*) FROM crops"), 1);
    EXPECT_FALSE(QFile::exists(SchemaMigrator::upgradeMarkerPathFor(temp.path())));
}

namespace {

// Rows in every table of a file, by table.
std::map<QString, int> rowCounts(GardenDatabase& db) {
    std::map<QString, int> out;
    for (const ResultRow& t :
         db.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                  "'sqlite_%'"))) {
        const QString table = t.text(QStringLiteral("name"));
        out[table] =
            static_cast<int>(db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(table))
                                 ->integer(QStringLiteral("n")));
    }
    return out;
}

} // namespace

// An upgrade finished a second time (the process ended after its steps, before the stamp) holds
// the rows of one clean upgrade: every data step of the history is safe to run twice.
TEST(SchemaUpgradeSteps, EveryDataStepRunTwiceLeavesTheRowsOfOneUpgrade) {
    // A planting with a rating and an irrigated property with zones, for the backfills that write.
    const QString rated = QStringLiteral("UPDATE plantings SET performance_rating = 'good';");
    const QString irrigated =
        QStringLiteral("UPDATE properties SET irrigation_type = 'drip', "
                       "irrigation_minutes_per_run = 10, irrigation_runs_per_week = 2;");
    // From 56 on: before that the whole-property zone comes after the snapshot backfill in the history.
    for (const int from : {58, 77, 88, 94, 114, 124}) {
        SCOPED_TRACE("from " + std::to_string(from));
        const QString extra = (from >= 3 ? rated : QString()) + (from >= 52 ? irrigated : QString());
        TempDatabase clean;
        OlderSchemaFixture::write(clean.path(), from, OlderSchemaFixture::Rows::oneInEveryTable);
        rawExec(clean.path(), extra);
        ASSERT_EQ(SchemaMigrator::storedVersion(clean.db()), GardenDatabase::kSchemaVersion);
        const std::map<QString, int> once = rowCounts(clean.db());
        EXPECT_GE(once.at(QStringLiteral("irrigation_zone_snapshots")), 1);

        TempDatabase twice;
        OlderSchemaFixture::write(twice.path(), from, OlderSchemaFixture::Rows::oneInEveryTable);
        rawExec(twice.path(), extra);
        ASSERT_EQ(SchemaMigrator::storedVersion(twice.db()), GardenDatabase::kSchemaVersion);
        twice.db().close();
        rawExec(twice.path(), QStringLiteral("PRAGMA user_version = %1").arg(from));
        auto again = twice.another();
        ASSERT_EQ(SchemaMigrator::storedVersion(*again), GardenDatabase::kSchemaVersion);
        const std::map<QString, int> rerun = rowCounts(*again);
        for (const auto& [table, n] : once)
            EXPECT_EQ(rerun.at(table), n) << table.toStdString();
    }
}

// Without the copy to put the file back from, the upgrade does not start: the open fails naming
// the folder and why, and the file stays exactly as it was.
TEST(SchemaUpgradeSteps, NoUpgradeWithoutItsKeptCopy) {
    TempDatabase temp;
    OlderSchemaFixture::write(temp.path(), 94);
    const QString backup = SchemaMigrator::backupPathFor(temp.path(), 94);
    // Something that is not a file sits where the copy is written.
    ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral(".partial/in-the-way")));
    CapturedCrashLog log;
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto db = temp.another();
        try {
            db->select(QStringLiteral("SELECT 1"));
            FAIL() << "the open should fail";
        } catch (const SchemaUpgradeError& e) {
            EXPECT_TRUE(e.message().contains(QFileInfo(temp.path()).absolutePath()))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("was not changed"))) << e.message().toStdString();
        }
        EXPECT_EQ(rawVersion(temp.path()), 94);
        EXPECT_EQ(rawInteger(temp.path(), "SELECT COUNT(*) FROM sqlite_master WHERE name = 'equipment'"), 0);
        EXPECT_FALSE(QFile::exists(SchemaMigrator::upgradeMarkerPathFor(temp.path())));
        EXPECT_FALSE(QFileInfo(backup).isFile());
    }
    EXPECT_TRUE(log.text().contains(QStringLiteral("migration backup")));

    // Once the copy can be made, the upgrade goes ahead and keeps it.
    ASSERT_TRUE(QDir(backup + QStringLiteral(".partial")).removeRecursively());
    auto db = temp.another();
    EXPECT_EQ(SchemaMigrator::storedVersion(*db), GardenDatabase::kSchemaVersion);
    EXPECT_EQ(rawVersion(backup), 94);
}
