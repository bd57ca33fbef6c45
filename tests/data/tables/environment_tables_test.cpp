/*
 * Tests the weather, irrigation, soil, compost and fertilizer tables against a real temporary
 * SQLite database, covering stored defaults, required fields, schema text, foreign keys, conflict
 * handling and the conversion of rows to and from typed objects. The fixture owns one database per
 * test, and its helpers add parent rows before the child rows that refer to them. Parents from
 * other subsystems are built generically from the table declarations, so a new required column
 * there needs no change here. Most tests write through the typed tables and then check raw SQL
 * results, so an error in writing is not hidden by a matching error in reading.
 */
#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/tables/all_tables.h"
#include "support/table_cells.h"
#include "support/temp_database.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

using namespace vd;
using vd::test::at;
using vd::test::TempDatabase;

namespace {

// Stored placeholder values for the columns of every table: each field type's default value (an
// enum's first value), so rows of other subsystems' tables can be made without knowing their shape.
const QHash<QString, QHash<QString, SqlValue>>& placeholders() {
    // The map is built once, on the first call, and shared by later calls. Being a function-local
    // static, it does not depend on the initialization order of globals in other translation
    // units.
    static const auto map = [] {
        QHash<QString, QHash<QString, SqlValue>> m;
// Expanded once per table in VD_ALL_TABLES. It value-initializes a row and visits its fields,
// storing each one under its SQL column name in the form the database would hold. The field kind
// comes from the visitor's tag type, so storeField picks the right conversion at compile time.
// `Decl` and `acc` are part of the list's calling shape and are not used here.
#define VD__PLACEHOLDERS(Decl, acc, sql, Row)                                                                \
    {                                                                                                        \
        Row r{};                                                                                             \
        auto& cols = m[QStringLiteral(#sql)];                                                                \
        r.forEachField([&]<class Tag>(Tag, const ColumnInfo& info, const auto& v) {                          \
            cols.insert(QString::fromLatin1(info.sqlName), storeField<typename Tag::Kind>(v));               \
        });                                                                                                  \
    }
        // A table reaches insertMinimal's placeholders through this list, so a table missing from
        // it would yield empty default values for its required columns.
        VD_ALL_TABLES(VD__PLACEHOLDERS)
#undef VD__PLACEHOLDERS
        return m;
    }();
    return map;
}

// A row holding only the required columns of `table`; a required reference gets a parent row of
// its own, made the same way.
QString insertMinimal(GardenDatabase& db, const QString& table, const QString& id) {
    // `table` must be a declared table, because the loop below reads its declaration. The check is
    // an EXPECT because GoogleTest's fatal ASSERT macros can only be used in functions returning
    // void.
    const TableDeclaration* decl = GardenDatabase::declarationNamed(table);
    EXPECT_NE(decl, nullptr) << table.toStdString();
    QStringList names;
    QStringList marks;
    SqlValues binds;
    // Names, marks and binds grow together, one entry per required column, so the n-th `?` in the
    // statement belongs to the n-th name. Optional columns are left out entirely, which lets the
    // database apply their defaults.
    for (const auto& c : decl->columns) {
        if (!c.isRequired())
            continue;
        const QString name = QString::fromLatin1(c.sqlName);
        // The lookup goes through a const QHash, so an unknown table or column gives a
        // default-constructed value instead of adding an entry to the shared map.
        SqlValue v = placeholders()[table][name];
        // The parent row is inserted by the recursive call, before this row's own INSERT runs, so
        // the foreign key holds at once. Its id is built from this row's id and the column name: a
        // row "x1" with a required reference "owner_id" gets the parent "x1-owner_id". Different
        // ids therefore get different parents. The recursion ends because it follows required
        // references only, which must not form a cycle.
        if (const QString parent = c.referencedTable(); !parent.isEmpty())
            v = insertMinimal(db, parent, id + u'-' + name);
        else if (decl->primaryKey.size() == 1 && name == QLatin1String(decl->primaryKey.front()))
            v = id;
        // Quoting the names keeps a column whose name is an SQL keyword usable.
        names << u'"' + name + u'"';
        marks << QStringLiteral("?");
        binds.push_back(v);
    }
    // The three-argument form of arg() replaces all markers in one pass, so a `%` sequence inside
    // a table or column name would not be taken for a further marker. Values travel as binds, not
    // as text.
    db.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                   .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               binds);
    // Returning the id lets a caller create the parent inside the argument list of the child's
    // insert. It is the row's key only where the table has a single-column primary key that is not
    // itself a reference.
    return id;
}

// Counts the rows of a table, or those matching `where`, whose `?` marks are filled from `binds`.
// COUNT(*) without grouping yields one row even for an empty table, so the result can be
// dereferenced without a check.
std::int64_t rowCount(GardenDatabase& db, const QString& table, const QString& where = {},
                      const SqlValues& binds = {}) {
    QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return db.selectFirst(sql, binds)->integer(QStringLiteral("n"));
}

// Reads one cell in its stored form, without the conversion to a typed row, so tests can see the
// integer seconds behind a date. `where` must match at least one row because the result is
// dereferenced; if several match, the first one returned is used.
SqlValue storedCell(GardenDatabase& db, const QString& table, const QString& column, const QString& where,
                    const SqlValues& binds) {
    return db
        .selectFirst(QStringLiteral("SELECT \"%1\" AS v FROM \"%2\" WHERE %3").arg(column, table, where),
                     binds)
        ->value(QStringLiteral("v"));
}

// GoogleTest makes a new fixture object for each test, so each test starts with its own
// TempDatabase and ids such as "p1" can be reused freely between tests.
class EnvironmentTables : public ::testing::Test {
public:
    GardenDatabase& db() { return m_t.db(); }
    // These four helpers make rows of tables owned by other subsystems, where only the id matters.
    // They return that id so that calls can be nested, as in `irrigationZone("z1",
    // property("p1"))`: the argument is evaluated first, so the property exists before the zone
    // refers to it.
    QString property(const QString& id) { return insertMinimal(db(), QStringLiteral("properties"), id); }
    QString profile(const QString& id) { return insertMinimal(db(), QStringLiteral("user_profile"), id); }
    QString plot(const QString& id) { return insertMinimal(db(), QStringLiteral("zones"), id); }
    QString planting(const QString& id) { return insertMinimal(db(), QStringLiteral("plantings"), id); }

    // `propertyId` must name an existing property, otherwise the foreign key refuses the row. The
    // three values given are exactly the required ones, which the defaults test depends on.
    void irrigationZone(const QString& id, const QString& propertyId) {
        db().irrigationZones().insert({.id = id, .propertyId = propertyId, .name = QString("Beds")});
    }
    // Without a `zoneId` the column ends up NULL, as the defaults test expects. Passing one pins
    // the report to that plot through its own column, which is separate from the tags in
    // soil_test_zones.
    void soilTest(const QString& id, const QString& propertyId,
                  std::optional<QString> zoneId = std::nullopt) {
        db().soilTests().insert(
            {.id = id, .propertyId = propertyId, .zoneId = zoneId, .sampleLabel = QString("North beds")});
    }
    // Gives just the required values, so the columns with defaults stay open for the defaults test
    // to check. The attached unit key is plain text without a foreign key, so no irrigation zone
    // "z1" has to exist.
    void fertigationSetup(const QString& id, const QString& propertyId) {
        db().fertigationSetups().insert({.id = id,
                                         .propertyId = propertyId,
                                         .attachedUnitKey = QString("irrigationZone:z1"),
                                         .tankGal = 5.0,
                                         .dilutionRatio = 100,
                                         .systemFlowGph = 60.0});
    }
    // A bin needs an owner profile, while its property is optional. Leaving the property out gives
    // a row that outlives the deletion of any property, which the property deletion test uses as
    // its legacy bin.
    void compostBin(const QString& id, const QString& profileId,
                    std::optional<QString> propertyId = std::nullopt) {
        db().compostBins().insert({.id = id,
                                   .userProfileId = profileId,
                                   .name = QString("Pile"),
                                   .method = CompostMethod::hotPile,
                                   .startedAt = at(1'700'000'000),
                                   .propertyId = propertyId});
    }

private:
    TempDatabase m_t;
};

// ---- Minimal insert: what the database fills in ----

const SqlValue kInsertTime = QStringLiteral("<the insert time>");

// One table's case for the defaults test. `insert` gets both the fixture, for parent rows, and the
// database, for the row itself. It must leave exactly one row in `table` and must not set an
// optional column, or the check would see the given value and not the default.
struct DefaultsCase {
    const char* table;
    std::function<void(EnvironmentTables&, GardenDatabase&)> insert; // the required values only
    std::vector<std::pair<const char*, SqlValue>> stored; // every other optional column must hold NULL
};

} // namespace

// Adds the case parameter to the fixture through WithParamInterface, so parameterized cases use
// the same helpers as the plain tests.
class EnvironmentDefaults : public EnvironmentTables, public ::testing::WithParamInterface<DefaultsCase> {};

// Inserts the required values and then walks all declared columns of the stored row. Walking the
// declaration, not the expected list, means a newly added column with a default fails here until
// its default is listed in the case.
TEST_P(EnvironmentDefaults, MinimalInsertStoresTheDefaults) {
    const DefaultsCase& c = GetParam();
    const QString table = QString::fromLatin1(c.table);
    // The clock is read in whole seconds on both sides of the insert. The database default is in
    // whole seconds too, so the stored time must lie between the two readings, both ends included:
    // an insert within one second gives before == stored == after.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    c.insert(*this, db());
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    // The row is read as raw SQL values, so the comparison is with what the database holds and not
    // with what the typed row makes of it.
    const auto rows = db().select(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    // Fatal on purpose: the next line takes the first row, which must exist.
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows.front();
    const TableDeclaration* decl = GardenDatabase::declarationNamed(table);
    for (const auto& col : decl->columns) {
        const QString name = QString::fromLatin1(col.sqlName);
        // Adds the column name to any failure inside the loop, since the same checks run for each
        // column.
        SCOPED_TRACE(name.toStdString());
        const SqlValue stored = row.value(name);
        // Finds the column among the listed defaults by its SQL name. A misspelled name in a case
        // is never matched, but the real column then falls through to the NULL check and fails
        // there.
        const auto expected = std::find_if(c.stored.begin(), c.stored.end(),
                                           [&](const auto& e) { return name == QLatin1String(e.first); });
        // There are three outcomes. A listed column must hold its default, an unlisted optional
        // one must be NULL, and an unlisted required one is skipped because the insert supplied
        // it. For weather_samples, `source` is compared with "ambientWeather", `temp_f` must be
        // NULL and `sampled_at` is not examined.
        if (expected != c.stored.end()) {
            // The marker is a text value, so it cannot be confused with an actual stored time,
            // which is an integer.
            if (expected->second == kInsertTime) {
                // std::get throws when the variant holds another type, so the type is asserted
                // first and a wrong one is reported as an ordinary failure.
                ASSERT_TRUE(std::holds_alternative<std::int64_t>(stored));
                EXPECT_GE(std::get<std::int64_t>(stored), before);
                EXPECT_LE(std::get<std::int64_t>(stored), after);
            } else {
                // Variants are equal only when they hold the same type as well as the same value.
                // An expected 0.0 thus also demands a real number, and std::int64_t{1} an integer.
                EXPECT_EQ(stored, expected->second) << sqlValueText(stored).toStdString();
            }
        } else if (!col.isRequired()) {
            EXPECT_TRUE(isNull(stored)) << sqlValueText(stored).toStdString();
        }
    }
}

// One case per table. The table name becomes the last part of the test name, which GoogleTest
// requires to be unique and made of letters, digits and underscores. For the same reason a table
// can appear here just once.
INSTANTIATE_TEST_SUITE_P(Tables, EnvironmentDefaults,
                         ::
                             testing::Values(DefaultsCase{"weather_samples",
                                                          [](auto&, GardenDatabase& db) {
                                                              db.weatherSamples().insert(
                                                                  {.id = QString("w1"),
                                                                   .sampledAt = at(1'700'000'000)});
                                                          },
                                                          {{"source", QString("ambientWeather")}}},
                                             DefaultsCase{"forecasts",
                                                          [](auto&, GardenDatabase& db) {
                                                              db.forecasts().insert(
                                                                  {.id = QString("f1"),
                                                                   .retrievedAt = at(1'700'000'000),
                                                                   .validForDate = at(1'700'006'400)});
                                                          },
                                                          {{"source", QString("nws")}}},
                                             DefaultsCase{"weather_alerts",
                                                          [](auto&, GardenDatabase& db) {
                                                              db.weatherAlerts().insert(
                                                                  {.id = QString("urn:alert:1"),
                                                                   .event = QString("Frost Advisory"),
                                                                   .severity = QString("Minor"),
                                                                   .urgency = QString("Expected"),
                                                                   .effectiveAt = at(1'700'000'000),
                                                                   .expiresAt = at(1'700'050'000),
                                                                   .retrievedAt = at(1'700'000'100)});
                                                          },
                                                          {}},
                                             DefaultsCase{"drought_sync_state",
                                                          [](auto&, GardenDatabase& db) {
                                                              // Only the id is required. The empty list of
                                                              // defaults below means that all other columns of
                                                              // this table must be NULL.
                                                              db.droughtSyncState().insert(
                                                                  {.id = QString("singleton")});
                                                          },
                                                          {}},
                                             DefaultsCase{"frost_dates",
                                                          [](auto&, GardenDatabase& db) {
                                                              db.frostDates().insert(
                                                                  {.id = QString("fd1"),
                                                                   .latitude = 45.5,
                                                                   .longitude = -122.6,
                                                                   .lastSpringFrostAvg = at(1'680'000'000),
                                                                   .firstFallFrostAvg = at(1'697'000'000),
                                                                   .growingSeasonDays = 197});
                                                          },
                                                          {{"source", QString("NOAA")},
                                                           {"calculated_at", kInsertTime}}},
                                             DefaultsCase{"season_windows",
                                                          [](auto&, GardenDatabase& db) {
                                                              // Both model columns are required text, so they are
                                                              // given here, while `source` and the calculation
                                                              // time come from the database.
                                                              db.seasonWindows().insert(
                                                                  {.id = QString("singleton"),
                                                                   .latitude = 45.5,
                                                                   .longitude = -122.6,
                                                                   .model = QString("frostBased"),
                                                                   .detectedModel = QString("frostBased")});
                                                          },
                                                          {{"source", QString("open-meteo")},
                                                           {"calculated_at", kInsertTime}}},
                                             DefaultsCase{"irrigation_zones",
                                                          [](EnvironmentTables& f, GardenDatabase&) {
                                                              // The enabled flag is expected as the integer 1,
                                                              // because SQLite has no separate boolean type.
                                                              f.irrigationZone("z1", f.property("p1"));
                                                          },
                                                          {{"irrigation_runs_per_day", std::int64_t{1}},
                                                           {"is_enabled", std::int64_t{1}},
                                                           {"created_at", kInsertTime},
                                                           {"updated_at", kInsertTime}}},
                                             DefaultsCase{"irrigation_zone_snapshots",
                                                          [](EnvironmentTables& f, GardenDatabase& db) {
                                                              f.irrigationZone("z1", f.property("p1"));
                                                              // `runs_per_day` may be NULL, yet it ends up as 1: a
                                                              // default applies whenever the column is left out of
                                                              // the INSERT, whether or not the column accepts
                                                              // NULL. The zone must be inserted first, as the
                                                              // snapshot refers to it.
                                                              db.irrigationZoneSnapshots().insert(
                                                                  {.id = QString("s1"),
                                                                   .irrigationZoneId = QString("z1"),
                                                                   .effectiveFrom = at(1'700'000'000)});
                                                          },
                                                          {{"runs_per_day", std::int64_t{1}},
                                                           {"created_at", kInsertTime}}},
                                             DefaultsCase{"irrigation_logs",
                                                          [](auto&, GardenDatabase& db) {
                                                              // Both the property and the plot of a log are
                                                              // optional references, so this row needs no parents.
                                                              db.irrigationLogs().insert(
                                                                  {.id = QString("l1"),
                                                                   .ranAt = at(1'700'000'000)});
                                                          },
                                                          {{"created_at", kInsertTime}}},
                                             DefaultsCase{
                                                 "soil_tests",
                                                 [](EnvironmentTables& f, GardenDatabase&) {
                                                     f.soilTest("t1", f.property("p1"));
                                                 },
                                                 {{"created_at", kInsertTime}, {"updated_at", kInsertTime}}},
                                             DefaultsCase{"soil_test_zones",
                                                          [](EnvironmentTables& f, GardenDatabase& db) {
                                                              f.soilTest("t1", f.property("p1"));
                                                              // This table's key is the pair of references. The
                                                              // plot is created while the values are being built,
                                                              // which is before insert() runs, so both parents
                                                              // exist by the time the row is written.
                                                              db.soilTestZones().insert(
                                                                  {.soilTestId = QString("t1"),
                                                                   .zoneId = f.plot("bed1")});
                                                          },
                                                          {{"created_at", kInsertTime}}},
                                             DefaultsCase{"soil_test_plantings",
                                                          [](EnvironmentTables& f, GardenDatabase& db) {
                                                              f.soilTest("t1", f.property("p1"));
                                                              db.soilTestPlantings().insert(
                                                                  {.soilTestId = QString("t1"),
                                                                   .plantingId = f.planting("pl1")});
                                                          },
                                                          {{"created_at", kInsertTime}}},
                                             DefaultsCase{"compost_bins",
                                                          [](EnvironmentTables& f, GardenDatabase&) {
                                                              f.compostBin("b1", f.profile("u1"));
                                                          },
                                                          {{"status", QString("active")},
                                                           {"created_at", kInsertTime},
                                                           {"updated_at", kInsertTime}}},
                                             DefaultsCase{
                                                 "compost_events",
                                                 [](EnvironmentTables& f, GardenDatabase& db) {
                                                     f.compostBin("b1", f.profile("u1"));
                                                     // The event type is an enum without a default and
                                                     // must be given. No check in the program asks for
                                                     // it; the database's NOT NULL does.
                                                     db.compostEvents().insert(
                                                         {.id = QString("e1"),
                                                          .binId = QString("b1"),
                                                          .type = CompostEventType::turned,
                                                          .occurredAt = at(1'700'000'000)});
                                                 },
                                                 {{"created_at", kInsertTime}, {"updated_at", kInsertTime}}},
                                             DefaultsCase{"fertigation_setups",
                                                          [](EnvironmentTables& f, GardenDatabase&) {
                                                              // The empty name is a stored empty text and not
                                                              // NULL. The three percentages default to real zeros,
                                                              // which the type-sensitive comparison tells apart
                                                              // from integer zeros.
                                                              f.fertigationSetup("fs1", f.property("p1"));
                                                          },
                                                          {{"name", QString("")},
                                                           {"injector_kind", QString("differentialPressure")},
                                                           {"fertilizer_form", QString("waterSoluble")},
                                                           {"fertilizer_n_pct", 0.0},
                                                           {"fertilizer_p_pct", 0.0},
                                                           {"fertilizer_k_pct", 0.0},
                                                           {"is_enabled", std::int64_t{1}},
                                                           {"ignored_refill_count", std::int64_t{0}},
                                                           {"created_at", kInsertTime},
                                                           {"updated_at", kInsertTime}}},
                                             DefaultsCase{"fertigation_events",
                                                          [](EnvironmentTables& f, GardenDatabase& db) {
                                                              f.fertigationSetup("fs1", f.property("p1"));
                                                              db.fertigationEvents().insert(
                                                                  {.id = QString("fe1"),
                                                                   .setupId = QString("fs1"),
                                                                   .type = FertigationEventType::refilled,
                                                                   .occurredAt = at(1'700'000'000)});
                                                          },
                                                          {{"created_at", kInsertTime},
                                                           {"updated_at", kInsertTime}}},
                                             DefaultsCase{"fertilizer_products",
                                                          [](auto&, GardenDatabase& db) {
                                                              db.fertilizerProducts().insert(
                                                                  {.id = QString("fp1"),
                                                                   .name = QString("Fish emulsion")});
                                                          },
                                                          {{"n_pct", 0.0},
                                                           {"p_pct", 0.0},
                                                           {"k_pct", 0.0},
                                                           {"form", QString("other")},
                                                           {"created_at", kInsertTime},
                                                           {"updated_at", kInsertTime}}},
                                             DefaultsCase{"fertilizer_applications",
                                                          [](auto&, GardenDatabase& db) {
                                                              // The target is a type and an id without a foreign
                                                              // key, since it can point to different kinds of
                                                              // entity. The planting "pl1" therefore does not have
                                                              // to exist.
                                                              db.fertilizerApplications().insert(
                                                                  {.id = QString("fa1"),
                                                                   .targetType = EntityType::planting,
                                                                   .targetId = QString("pl1"),
                                                                   .appliedAt = at(1'700'000'000)});
                                                          },
                                                          {{"created_at", kInsertTime},
                                                           {"updated_at", kInsertTime}}}),
                         [](const auto& info) { return std::string(info.param.table); });

// ---- Integrity check: which fields an insert must give ----

namespace {
// Runs the integrity check on a value set in which no field is present. The `true` asks for the
// rules of an insert, under which an absent required field is a failure. Nothing is written to the
// table.
template <class TableT> IntegrityReport emptyInsertReport(TableT& table) {
    return table.validateIntegrity(typename TableT::Companion{}, true);
}
} // namespace

// The reported names are the field names of the value set, such as "sampledAt", and not the SQL
// names such as "sampled_at". Columns with a database default are absent from the lists even when
// they are NOT NULL, for example the creation times.
TEST_F(EnvironmentTables, AnInsertWithNothingPresentReportsExactlyTheRequiredFieldsInOrder) {
    // The report is computed while the list of cases is being built; the loop further down just
    // compares it with `missing`.
    struct Case {
        const char* table;
        IntegrityReport report;
        std::vector<const char*> missing;
    };
    // Enum columns are never examined, so a required enum (compost method, event types, target
    // type) is left to the database's NOT NULL.
    const std::vector<Case> cases{
        {"weather_samples", emptyInsertReport(db().weatherSamples()), {"id", "sampledAt"}},
        {"forecasts", emptyInsertReport(db().forecasts()), {"id", "retrievedAt", "validForDate"}},
        {"weather_alerts",
         emptyInsertReport(db().weatherAlerts()),
         {"id", "event", "severity", "urgency", "effectiveAt", "expiresAt", "retrievedAt"}},
        {"drought_sync_state", emptyInsertReport(db().droughtSyncState()), {"id"}},
        {"frost_dates",
         emptyInsertReport(db().frostDates()),
         {"id", "latitude", "longitude", "lastSpringFrostAvg", "firstFallFrostAvg", "growingSeasonDays"}},
        {"season_windows",
         emptyInsertReport(db().seasonWindows()),
         {"id", "latitude", "longitude", "model", "detectedModel"}},
        {"irrigation_zones", emptyInsertReport(db().irrigationZones()), {"id", "propertyId", "name"}},
        {"irrigation_zone_snapshots",
         emptyInsertReport(db().irrigationZoneSnapshots()),
         {"id", "irrigationZoneId", "effectiveFrom"}},
        {"irrigation_logs", emptyInsertReport(db().irrigationLogs()), {"id", "ranAt"}},
        {"soil_tests", emptyInsertReport(db().soilTests()), {"id", "propertyId", "sampleLabel"}},
        {"soil_test_zones", emptyInsertReport(db().soilTestZones()), {"soilTestId", "zoneId"}},
        {"soil_test_plantings", emptyInsertReport(db().soilTestPlantings()), {"soilTestId", "plantingId"}},
        {"compost_bins", emptyInsertReport(db().compostBins()), {"id", "userProfileId", "name", "startedAt"}},
        {"compost_events", emptyInsertReport(db().compostEvents()), {"id", "binId", "occurredAt"}},
        {"fertigation_setups",
         emptyInsertReport(db().fertigationSetups()),
         {"id", "propertyId", "attachedUnitKey", "tankGal", "dilutionRatio", "systemFlowGph"}},
        {"fertigation_events", emptyInsertReport(db().fertigationEvents()), {"id", "setupId", "occurredAt"}},
        {"fertilizer_products", emptyInsertReport(db().fertilizerProducts()), {"id", "name"}},
        {"fertilizer_applications",
         emptyInsertReport(db().fertilizerApplications()),
         {"id", "targetId", "appliedAt"}},
    };
    // Failures are collected into a vector and compared whole, so a missing name, an extra one or
    // a different order each makes the case fail. Every listed failure must also carry the same
    // "required" reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        std::vector<std::string> got;
        for (const auto& [field, reason] : c.report.failures) {
            got.push_back(field.toStdString());
            EXPECT_EQ(reason.toStdString(), kRequiredFailure);
        }
        // Converting both sides to std::string makes this a comparison of text. Comparing `const
        // char*` elements would compare addresses.
        EXPECT_EQ(got, std::vector<std::string>(c.missing.begin(), c.missing.end()));
    }
}

// Complements the test above: leaving `name` out is fine because the database fills it in, but
// giving it as NULL is an error, since an explicit NULL would bypass the default.
TEST_F(EnvironmentTables, PresentNullInANotNullColumnWithADefaultIsRefusedBeforeAnySql) {
    // With the property in place, the NULL name is the one thing wrong with the values below.
    property("p1");
    // `name` holds a plain QString and not an optional one, so NULL has to be requested through
    // Value::sqlNull().
    FertigationSetupsCompanion values{.id = QString("fs1"),
                                      .propertyId = QString("p1"),
                                      .name = Value<QString>::sqlNull(),
                                      .attachedUnitKey = QString("irrigationZone:z1"),
                                      .tankGal = 5.0,
                                      .dilutionRatio = 100,
                                      .systemFlowGph = 60.0};
    // The check is called directly first to see the field and reason, then through insert(), which
    // must refuse the same values.
    const auto report = db().fertigationSetups().validateIntegrity(values, true);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].first, "name");
    EXPECT_EQ(report.failures[0].second.toStdString(), kNotNullableFailure);
    // The exception type matters: InvalidDataException comes from the integrity check, whereas a
    // refusal by the database would appear as SqliteError.
    EXPECT_THROW(db().fertigationSetups().insert(values), InvalidDataException);
    EXPECT_EQ(rowCount(db(), "fertigation_setups"), 0);
}

// An update distinguishes a field that is absent, which keeps its column, from one that is present
// with NULL, which clears it.
TEST_F(EnvironmentTables, UpdateWithNothingPresentChangesNothing) {
    db().weatherSamples().insert({.id = QString("w1"),
                                  .sampledAt = at(1'700'000'000),
                                  .tempF = 51.5,
                                  .rawPayloadJson = QString("{}")});
    // The condition matches row "w1", yet the result is 0, because an empty value set has nothing
    // to write.
    EXPECT_EQ(db().weatherSamples().update({}, QStringLiteral("\"id\" = ?"), {QString("w1")}), 0);
    // std::nullopt makes the field present with NULL, so this is a real update: one row is
    // affected, its payload is cleared and the temperature stays at 51.5.
    EXPECT_EQ(db().weatherSamples().update({.rawPayloadJson = std::nullopt}, QStringLiteral("\"id\" = ?"),
                                           {QString("w1")}),
              1);
    const auto row = db().weatherSamples().findById("w1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->tempF, 51.5);
    EXPECT_FALSE(row->rawPayloadJson);
    EXPECT_EQ(row->source, WeatherSource::ambientWeather);
}

// ---- Stored forms ----

TEST_F(EnvironmentTables, DateTimesKeepWholeSecondsTruncatedTowardZero) {
    // 1'700'000'000'750 ms is stored as 1'700'000'000 s; the 750 ms are dropped, not rounded up.
    db().weatherSamples().insert(
        {.id = QString("a"), .sampledAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'750)});
    // A time before the epoch shows the direction of rounding: -1'500 ms becomes -1 s. Rounding
    // down would give -2.
    db().weatherSamples().insert({.id = QString("b"), .sampledAt = QDateTime::fromMSecsSinceEpoch(-1'500)});
    EXPECT_EQ(storedCell(db(), "weather_samples", "sampled_at", "id = ?", {QString("a")}),
              SqlValue(std::int64_t{1'700'000'000}));
    EXPECT_EQ(storedCell(db(), "weather_samples", "sampled_at", "id = ?", {QString("b")}),
              SqlValue(std::int64_t{-1}));
    const auto row = db().weatherSamples().findById("a");
    ASSERT_TRUE(row);
    // The lost milliseconds do not return on reading. The column holds seconds, while both the
    // date object and the JSON form count milliseconds, hence the factor of 1000 between the
    // stored cell and the values here.
    EXPECT_EQ(row->sampledAt.toMSecsSinceEpoch(), 1'700'000'000'000);
    EXPECT_EQ(row->sampledAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(row->toJson()["sampledAt"], 1'700'000'000'000);
}

// Two tables are compared in full and the others by fragments. The full text fixes details that
// SQLite would accept in other forms too, such as the spelled-out NULL, the order of columns and
// the place of the primary key, so any change in the generator shows up here.
TEST_F(EnvironmentTables, CreateTableTextFollowsTheDeclarationExactly) {
    EXPECT_EQ(
        db().irrigationZoneSnapshots().createTableSql().toStdString(),
        "CREATE TABLE IF NOT EXISTS \"irrigation_zone_snapshots\" (\"id\" TEXT NOT NULL, "
        "\"irrigation_zone_id\" "
        "TEXT NOT NULL REFERENCES irrigation_zones (id) ON DELETE CASCADE, \"effective_from\" INTEGER NOT "
        "NULL, "
        "\"minutes_per_run\" INTEGER NULL, \"runs_per_week\" INTEGER NULL, \"runs_per_day\" INTEGER NULL "
        "DEFAULT 1, \"interval_days\" INTEGER NULL, \"created_at\" INTEGER NOT NULL DEFAULT "
        "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), PRIMARY KEY (\"id\"));");
    // With a key of two columns, both appear in the closing PRIMARY KEY clause in the declared
    // order.
    EXPECT_EQ(db().soilTestPlantings().createTableSql().toStdString(),
              "CREATE TABLE IF NOT EXISTS \"soil_test_plantings\" (\"soil_test_id\" TEXT NOT NULL REFERENCES "
              "soil_tests (id) ON DELETE CASCADE, \"planting_id\" TEXT NOT NULL REFERENCES plantings (id) ON "
              "DELETE "
              "CASCADE, \"created_at\" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS "
              "INTEGER)), PRIMARY KEY (\"soil_test_id\", \"planting_id\"));");
    // The fragments cover one default of each form: empty text, an enum name as text, a real
    // number, a boolean with its CHECK and an integer. The fragment with two dose columns also
    // fixes that they stand next to each other.
    const QString setups = db().fertigationSetups().createTableSql();
    for (const char* part : {"\"name\" TEXT NOT NULL DEFAULT ''",
                             "\"injector_kind\" TEXT NOT NULL DEFAULT 'differentialPressure'",
                             "\"fertilizer_n_pct\" REAL NOT NULL DEFAULT 0.0",
                             "\"dose_lb_per1000_sqft\" REAL NULL, \"dose_cups_per1000_sqft\" REAL NULL",
                             "\"is_enabled\" INTEGER NOT NULL DEFAULT 1 CHECK (\"is_enabled\" IN (0, 1))",
                             "\"ignored_refill_count\" INTEGER NOT NULL DEFAULT 0"})
        EXPECT_TRUE(setups.contains(QLatin1String(part))) << part;
    // The CHECK does not forbid NULL: `NULL IN (0, 1)` yields NULL, and SQLite refuses a row only
    // if the condition is false.
    EXPECT_TRUE(db().fertilizerProducts().createTableSql().contains(
        QLatin1String("\"is_organic\" INTEGER NULL CHECK (\"is_organic\" IN (0, 1))")));
}

// Compares a handwritten list with two sources: the keys SQLite reports for the created tables and
// the keys in the declarations. Checking each against the list, and not just against each other,
// also catches a key that was changed in both.
TEST_F(EnvironmentTables, ForeignKeysOfTheDatabaseMatchTheDeclarations) {
    using Fk =
        std::tuple<std::string, std::string, std::string, std::string>; // table, column, parent, action
    const std::set<Fk> expected{
        {"weather_samples", "property_id", "properties", "CASCADE"},
        {"forecasts", "property_id", "properties", "CASCADE"},
        {"weather_alerts", "property_id", "properties", "CASCADE"},
        {"drought_sync_state", "property_id", "properties", "CASCADE"},
        {"frost_dates", "property_id", "properties", "CASCADE"},
        {"season_windows", "property_id", "properties", "CASCADE"},
        {"irrigation_zones", "property_id", "properties", "CASCADE"},
        {"irrigation_zone_snapshots", "irrigation_zone_id", "irrigation_zones", "CASCADE"},
        {"irrigation_logs", "property_id", "properties", "CASCADE"},
        {"irrigation_logs", "zone_id", "zones", "CASCADE"},
        {"soil_tests", "property_id", "properties", "CASCADE"},
        {"soil_tests", "zone_id", "zones", "SET NULL"},
        {"soil_test_zones", "soil_test_id", "soil_tests", "CASCADE"},
        {"soil_test_zones", "zone_id", "zones", "CASCADE"},
        {"soil_test_plantings", "soil_test_id", "soil_tests", "CASCADE"},
        {"soil_test_plantings", "planting_id", "plantings", "CASCADE"},
        {"compost_bins", "user_profile_id", "user_profile", "CASCADE"},
        {"compost_bins", "property_id", "properties", "CASCADE"},
        {"compost_events", "bin_id", "compost_bins", "CASCADE"},
        {"fertigation_setups", "property_id", "properties", "CASCADE"},
        {"fertigation_events", "setup_id", "fertigation_setups", "CASCADE"},
        {"fertilizer_applications", "product_id", "fertilizer_products", "SET NULL"},
    };
    // This table has no foreign keys, so it would not be collected from the list. Adding it by
    // hand means that a key appearing there would be noticed.
    std::set<std::string> tables{"fertilizer_products"};
    for (const auto& fk : expected)
        tables.insert(std::get<0>(fk));

    // Sets ignore order, so the sequence in which SQLite lists the keys does not matter.
    std::set<Fk> inFile;
    std::set<Fk> declared;
    for (const auto& table : tables) {
        const QString name = QString::fromStdString(table);
        for (const auto& r : db().select(QStringLiteral("SELECT * FROM pragma_foreign_key_list(?)"), {name}))
            inFile.insert({table, r.text("from").toStdString(), r.text("table").toStdString(),
                           r.text("on_delete").toStdString()});
        for (const auto& c : GardenDatabase::declarationNamed(name)->columns) {
            if (c.referencedTable().isEmpty())
                continue;
            // Any action other than the first two is written as "NO ACTION". No expected entry has
            // that action, so such a key makes the comparison below fail.
            const char* action = c.onDelete() == DeleteAction::cascade   ? "CASCADE"
                                 : c.onDelete() == DeleteAction::setNull ? "SET NULL"
                                                                         : "NO ACTION";
            declared.insert({table, c.sqlName, c.referencedTable().toStdString(), action});
        }
    }
    EXPECT_EQ(inFile, expected);
    EXPECT_EQ(declared, expected);
}

// ---- References ----

TEST_F(EnvironmentTables, DeletingAnIrrigationZoneRemovesItsSnapshotsAndDetachesPlotsAndPlantings) {
    // Two snapshots belong to z1 and one to z2, so after z1 is deleted a count of 1 shows both
    // that the cascade ran and that it spared the other zone.
    property("p1");
    irrigationZone("z1", "p1");
    irrigationZone("z2", "p1");
    for (const char* id : {"s1", "s2"})
        db().irrigationZoneSnapshots().insert(
            {.id = QString(id), .irrigationZoneId = QString("z1"), .effectiveFrom = at(1'700'000'000)});
    db().irrigationZoneSnapshots().insert(
        {.id = QString("s3"), .irrigationZoneId = QString("z2"), .effectiveFrom = at(1'700'000'000)});
    plot("bed1");
    planting("pl1");
    // These updates have no WHERE and so touch all plots and plantings. Plain SQL is enough here,
    // as the column belongs to another subsystem's table and just needs a value to lose.
    db().execute(QStringLiteral("UPDATE zones SET irrigation_zone_id = 'z1'"));
    db().execute(QStringLiteral("UPDATE plantings SET irrigation_zone_id = 'z1'"));

    db().irrigationZones().deleteWhere(QStringLiteral("\"id\" = ?"), {QString("z1")});

    EXPECT_EQ(rowCount(db(), "irrigation_zone_snapshots"), 1);
    // The condition names the row and asks for NULL, so a count of 1 proves two things at once:
    // the plot survived and its reference was cleared.
    EXPECT_EQ(rowCount(db(), "zones", "id = 'bed1' AND irrigation_zone_id IS NULL"), 1);
    EXPECT_EQ(rowCount(db(), "plantings", "id = 'pl1' AND irrigation_zone_id IS NULL"), 1);
}

// Both reports are tagged with the same plot and planting, giving two tags in each tag table.
// Deleting t1 must leave the one tag of t2 in each, along with the tagged plot and planting.
TEST_F(EnvironmentTables, DeletingASoilTestRemovesAllItsTagsAndNothingElse) {
    property("p1");
    soilTest("t1", "p1");
    soilTest("t2", "p1");
    plot("bed1");
    planting("pl1");
    for (const char* t : {"t1", "t2"}) {
        db().soilTestZones().insert({.soilTestId = QString(t), .zoneId = QString("bed1")});
        db().soilTestPlantings().insert({.soilTestId = QString(t), .plantingId = QString("pl1")});
    }

    db().soilTests().deleteWhere(QStringLiteral("\"id\" = ?"), {QString("t1")});

    EXPECT_EQ(rowCount(db(), "soil_test_zones", "soil_test_id = 't1'"), 0);
    EXPECT_EQ(rowCount(db(), "soil_test_plantings", "soil_test_id = 't1'"), 0);
    EXPECT_EQ(rowCount(db(), "soil_test_zones"), 1);
    EXPECT_EQ(rowCount(db(), "soil_test_plantings"), 1);
    // These totals rely on the helpers adding no further plots or plantings as parents. If a
    // planting came to require a plot, the first count would rise.
    EXPECT_EQ(rowCount(db(), "zones"), 1);
    EXPECT_EQ(rowCount(db(), "plantings"), 1);
}

// Follows three different effects of one deletion: the report's own plot column is set to NULL,
// the tag row for that plot is removed, and so is the irrigation log that names it.
TEST_F(EnvironmentTables, DeletingAPlotUnpinsItsReportsAndDropsOnlyItsTags) {
    property("p1");
    plot("bed1");
    plot("bed2");
    // The report is linked to bed1 twice, by its own column here and by a tag below, because the
    // two references have different delete actions.
    soilTest("t1", "p1", QString("bed1"));
    db().soilTestZones().insert({.soilTestId = QString("t1"), .zoneId = QString("bed1")});
    db().soilTestZones().insert({.soilTestId = QString("t1"), .zoneId = QString("bed2")});
    db().irrigationLogs().insert(
        {.id = QString("l1"), .zoneId = QString("bed1"), .ranAt = at(1'700'000'000)});

    db().execute(QStringLiteral("DELETE FROM zones WHERE id = 'bed1'"));

    const auto test = db().soilTests().findById("t1");
    ASSERT_TRUE(test);
    // The report itself must still be there, which the assertion before this ensures; only its pin
    // to the plot is gone.
    EXPECT_FALSE(test->zoneId);
    EXPECT_EQ(rowCount(db(), "soil_test_zones", "zone_id = 'bed1'"), 0);
    EXPECT_EQ(rowCount(db(), "soil_test_zones", "zone_id = 'bed2'"), 1);
    EXPECT_EQ(rowCount(db(), "irrigation_logs"), 0);
}

// Two tags on one report make it visible that the cascade follows the planting and not the report:
// pl2's tag and the report both remain.
TEST_F(EnvironmentTables, DeletingAPlantingDropsOnlyItsSoilTestTags) {
    property("p1");
    soilTest("t1", "p1");
    planting("pl1");
    planting("pl2");
    db().soilTestPlantings().insert({.soilTestId = QString("t1"), .plantingId = QString("pl1")});
    db().soilTestPlantings().insert({.soilTestId = QString("t1"), .plantingId = QString("pl2")});

    db().execute(QStringLiteral("DELETE FROM plantings WHERE id = 'pl1'"));

    EXPECT_EQ(rowCount(db(), "soil_test_plantings"), 1);
    EXPECT_EQ(rowCount(db(), "soil_test_plantings", "planting_id = 'pl2'"), 1);
    EXPECT_EQ(rowCount(db(), "soil_tests"), 1);
}

// Fills each table that hangs on a property directly or through a parent, adds rows that must
// survive, deletes p1 with one statement and counts what is left. Rows without an owner survive
// because a NULL reference does not point to the deleted row.
TEST_F(EnvironmentTables, DeletingAPropertyRemovesItsEnvironmentRowsAndKeepsLegacyOnes) {
    const QString p = property("p1");
    property("p2");
    const QString u = profile("u1");
    // Owned by p1.
    db().weatherSamples().insert({.id = QString("w1"), .propertyId = p, .sampledAt = at(1'700'000'000)});
    db().forecasts().insert({.id = QString("f1"),
                             .propertyId = p,
                             .retrievedAt = at(1'700'000'000),
                             .validForDate = at(1'700'000'000)});
    db().weatherAlerts().insert({.id = QString("a1"),
                                 .propertyId = p,
                                 .event = QString("Heat Warning"),
                                 .severity = QString("Severe"),
                                 .urgency = QString("Immediate"),
                                 .effectiveAt = at(1'700'000'000),
                                 .expiresAt = at(1'700'090'000),
                                 .retrievedAt = at(1'700'000'000)});
    // The property id serves as the row id as well, so a property has at most one row of this
    // kind, while an ownerless row uses "singleton". The season window below follows the same
    // pattern for p1.
    db().droughtSyncState().insert({.id = p, .propertyId = p});
    db().frostDates().insert({.id = QString("fd1"),
                              .propertyId = p,
                              .latitude = 1.0,
                              .longitude = 2.0,
                              .lastSpringFrostAvg = at(1),
                              .firstFallFrostAvg = at(2),
                              .growingSeasonDays = 180});
    db().seasonWindows().insert({.id = p,
                                 .propertyId = p,
                                 .latitude = 1.0,
                                 .longitude = 2.0,
                                 .model = QString("heatBased"),
                                 .detectedModel = QString("heatBased")});
    // The snapshot has no property column of its own. It must vanish in two steps, property to
    // irrigation zone and zone to snapshot. The soil test tag, the fertigation event and the
    // compost event are reached in the same way.
    irrigationZone("z1", p);
    db().irrigationZoneSnapshots().insert(
        {.id = QString("s1"), .irrigationZoneId = QString("z1"), .effectiveFrom = at(1'700'000'000)});
    db().irrigationLogs().insert({.id = QString("l1"), .propertyId = p, .ranAt = at(1'700'000'000)});
    soilTest("t1", p);
    planting("pl1");
    db().soilTestPlantings().insert({.soilTestId = QString("t1"), .plantingId = QString("pl1")});
    fertigationSetup("fs1", p);
    db().fertigationEvents().insert({.id = QString("fe1"),
                                     .setupId = QString("fs1"),
                                     .type = FertigationEventType::refilled,
                                     .occurredAt = at(1'700'000'000)});
    // This bin has two parents, the profile and the property. Deleting the property alone must
    // remove it, even though its owner profile stays.
    compostBin("b1", u, p);
    db().compostEvents().insert({.id = QString("ce1"),
                                 .binId = QString("b1"),
                                 .type = CompostEventType::watered,
                                 .occurredAt = at(1'700'000'000)});
    // Legacy rows (no owner) and a row of the other property.
    db().weatherSamples().insert({.id = QString("w-legacy"), .sampledAt = at(1'700'000'000)});
    db().droughtSyncState().insert({.id = QString("singleton")});
    // Belongs to p2, so it guards against a deletion that clears the whole table: season_windows
    // starts with two rows and must keep this one.
    db().seasonWindows().insert({.id = QString("p2"),
                                 .propertyId = QString("p2"),
                                 .latitude = 1.0,
                                 .longitude = 2.0,
                                 .model = QString("frostBased"),
                                 .detectedModel = QString("frostBased")});
    compostBin("b-legacy", u);

    // Plain SQL is used so that the cleanup is seen to come from the foreign keys alone and not
    // from code in a typed table.
    db().execute(QStringLiteral("DELETE FROM properties WHERE id = ?"), {p});

    struct Left {
        const char* table;
        std::int64_t rows;
    };
    // Each number is the count of survivors. For compost_bins there were two rows, b1 owned by p1
    // and the ownerless b-legacy, so 1 must remain; compost_events held just b1's event and must
    // be empty.
    for (const Left& l :
         {Left{"weather_samples", 1}, Left{"forecasts", 0}, Left{"weather_alerts", 0},
          Left{"drought_sync_state", 1}, Left{"frost_dates", 0}, Left{"season_windows", 1},
          Left{"irrigation_zones", 0}, Left{"irrigation_zone_snapshots", 0}, Left{"irrigation_logs", 0},
          Left{"soil_tests", 0}, Left{"soil_test_plantings", 0}, Left{"fertigation_setups", 0},
          Left{"fertigation_events", 0}, Left{"compost_bins", 1}, Left{"compost_events", 0}})
        EXPECT_EQ(rowCount(db(), l.table), l.rows) << l.table;
    // A count of 1 does not tell which row survived, so two of the tables are checked by id as
    // well.
    EXPECT_EQ(rowCount(db(), "drought_sync_state", "id = 'singleton'"), 1);
    EXPECT_EQ(rowCount(db(), "compost_bins", "id = 'b-legacy'"), 1);
}

TEST_F(EnvironmentTables, DeletingTheOwnerProfileRemovesItsCompostBinsAndEvents) {
    // The bin has no property, so the profile is its one parent and the two-step cascade from
    // profile to bin to event must come from there.
    compostBin("b1", profile("u1"));
    db().compostEvents().insert({.id = QString("ce1"),
                                 .binId = QString("b1"),
                                 .type = CompostEventType::turned,
                                 .occurredAt = at(1'700'000'000)});
    db().execute(QStringLiteral("DELETE FROM user_profile WHERE id = 'u1'"));
    EXPECT_EQ(rowCount(db(), "compost_bins"), 0);
    EXPECT_EQ(rowCount(db(), "compost_events"), 0);
}

// An application stores the product's label and analysis in its own columns. That is why the
// reference can be set to NULL on deletion without losing what was applied.
TEST_F(EnvironmentTables, DeletingAProductKeepsItsApplicationsWithTheirCopiedAnalysis) {
    db().fertilizerProducts().insert({.id = QString("fp1"), .name = QString("10-10-10"), .nPct = 10.0});
    // The values agree with each other, as 10 lb at 10 % nitrogen is 1 lb, but the database does
    // not compute them. The test is that they are unchanged after the product is gone.
    db().fertilizerApplications().insert({.id = QString("fa1"),
                                          .targetType = EntityType::zone,
                                          .targetId = QString("bed1"),
                                          .appliedAt = at(1'700'000'000),
                                          .productId = QString("fp1"),
                                          .productLabel = QString("10-10-10"),
                                          .productNPct = 10.0,
                                          .amountLb = 10.0,
                                          .lbN = 1.0});
    db().fertilizerProducts().deleteWhere(QStringLiteral("\"id\" = ?"), {QString("fp1")});
    const auto row = db().fertilizerApplications().findById("fa1");
    ASSERT_TRUE(row);
    // Just the link is cleared. The copies below must keep the values given at insert.
    EXPECT_FALSE(row->productId);
    EXPECT_EQ(row->productLabel, QString("10-10-10"));
    EXPECT_EQ(row->productNPct, 10.0);
    EXPECT_EQ(row->lbN, 1.0);
}

// The values pass the integrity check, which does not look for the parent row, so the refusal
// comes from the database as SqliteError. One optional and one required reference are tried: an
// optional one may be NULL, but if given it must exist.
TEST_F(EnvironmentTables, AReferenceToAMissingRowIsRefused) {
    EXPECT_THROW(db().weatherSamples().insert(
                     {.id = QString("w1"), .propertyId = QString("nowhere"), .sampledAt = at(1'700'000'000)}),
                 SqliteError);
    EXPECT_THROW(db().fertigationEvents().insert({.id = QString("fe1"),
                                                  .setupId = QString("nowhere"),
                                                  .type = FertigationEventType::refilled,
                                                  .occurredAt = at(1'700'000'000)}),
                 SqliteError);
    // A refused insert must leave no row behind.
    EXPECT_EQ(rowCount(db(), "weather_samples"), 0);
    EXPECT_EQ(rowCount(db(), "fertigation_events"), 0);
}

// ---- Keys ----

TEST_F(EnvironmentTables, SoilTestTagsHoldOneRowPerPair) {
    property("p1");
    soilTest("t1", "p1");
    plot("bed1");
    planting("pl1");
    // The explicit time of 1000 s lies far from the present. If a later write replaced it with the
    // default, the difference would be plain.
    db().soilTestZones().insert(
        {.soilTestId = QString("t1"), .zoneId = QString("bed1"), .createdAt = at(1000)});
    db().soilTestPlantings().insert(
        {.soilTestId = QString("t1"), .plantingId = QString("pl1"), .createdAt = at(1000)});

    // A plain insert has no conflict handling, so a repeated pair breaks the primary key and
    // throws.
    EXPECT_THROW(db().soilTestZones().insert({.soilTestId = QString("t1"), .zoneId = QString("bed1")}),
                 SqliteError);
    EXPECT_THROW(db().soilTestPlantings().insert({.soilTestId = QString("t1"), .plantingId = QString("pl1")}),
                 SqliteError);

    // Tagging again with conflict handling keeps the first tag and its time.
    db().soilTestZones().insertOnConflictUpdate({.soilTestId = QString("t1"), .zoneId = QString("bed1")});
    db().soilTestPlantings().insertOnConflictUpdate(
        {.soilTestId = QString("t1"), .plantingId = QString("pl1")});
    EXPECT_EQ(rowCount(db(), "soil_test_zones"), 1);
    EXPECT_EQ(rowCount(db(), "soil_test_plantings"), 1);
    // The condition "1" is true for any row. The counts just above ensure there is a single one,
    // so the cell read is the first tag's. The creation time was absent from the second write and
    // therefore keeps its 1000.
    EXPECT_EQ(storedCell(db(), "soil_test_zones", "created_at", "1", {}), SqlValue(std::int64_t{1000}));
    EXPECT_EQ(storedCell(db(), "soil_test_plantings", "created_at", "1", {}), SqlValue(std::int64_t{1000}));

    // The same report on another plot is a different pair.
    plot("bed2");
    db().soilTestZones().insert({.soilTestId = QString("t1"), .zoneId = QString("bed2")});
    EXPECT_EQ(rowCount(db(), "soil_test_zones"), 2);
}

// The id is the property's id, so the second save meets the first row's key and turns into an
// update. A plain insert would throw at that point.
TEST_F(EnvironmentTables, SavingASeasonWindowTwiceReplacesItInPlace) {
    property("p1");
    // `seasonCloseDoy` is given as NULL and not left out, so a save writes that column too.
    const auto save = [&](std::int64_t open) {
        db().seasonWindows().insertOnConflictUpdate({.id = QString("p1"),
                                                     .propertyId = QString("p1"),
                                                     .latitude = 45.0,
                                                     .longitude = -122.0,
                                                     .model = QString("frostBased"),
                                                     .detectedModel = QString("frostBased"),
                                                     .seasonOpenDoy = open,
                                                     .seasonCloseDoy = std::nullopt});
    };
    save(100);
    // The second value differs from the first, so reading 110 from a single row shows that the row
    // was overwritten and neither kept nor doubled.
    save(110);
    const auto rows = db().seasonWindows().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].seasonOpenDoy, 110);
    EXPECT_FALSE(rows[0].seasonCloseDoy);
}

// ---- Reading stored enums and booleans ----

TEST_F(EnvironmentTables, StoredEnumNamesAreReadStrictly) {
    db().weatherSamples().insert(
        {.id = QString("w1"), .sampledAt = at(1'700'000'000), .source = WeatherSource::davis});
    const auto row = db().weatherSamples().findById("w1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toJson()["source"], "davis");
    EXPECT_TRUE(row->toString().contains(QLatin1String("source: WeatherSource.davis")));

    struct Bad {
        const char* what;
        const char* sql;
    };
    // Each statement overwrites the value left by the previous one, so the row need not be
    // restored in between. The second case shows that the match is case-sensitive: "Davis" is not
    // "davis".
    for (const Bad& b : {Bad{"unknown name", "UPDATE weather_samples SET source = 'foo'"},
                         Bad{"wrong case", "UPDATE weather_samples SET source = 'Davis'"}}) {
        db().execute(QString::fromLatin1(b.sql));
        // all() converts every row, so a single unreadable value makes the whole read fail instead
        // of being skipped or replaced by a default.
        EXPECT_THROW(db().weatherSamples().all(), InvalidDataException) << b.what;
    }

    property("p1");
    irrigationZone("z1", "p1");
    // NULL in an optional enum column is valid and reads as an empty optional; the exception below
    // is for text that matches no name.
    EXPECT_FALSE(db().irrigationZones().findById("z1")->irrigationType);
    db().execute(QStringLiteral("UPDATE irrigation_zones SET irrigation_type = 'flood'"));
    EXPECT_THROW(db().irrigationZones().all(), InvalidDataException);
}

TEST_F(EnvironmentTables, BooleanColumnsAdmitOnlyZeroAndOne) {
    property("p1");
    irrigationZone("z1", "p1");
    // The CHECK refuses the value in the database itself, so even raw SQL cannot store it. The
    // statement fails as a whole and the zone keeps its earlier value. A row must exist, since an
    // UPDATE that matches nothing checks nothing.
    EXPECT_THROW(db().execute(QStringLiteral("UPDATE irrigation_zones SET is_enabled = 2")), SqliteError);
    db().irrigationZones().update({.isEnabled = false}, QStringLiteral("\"id\" = ?"), {QString("z1")});
    const auto zone = db().irrigationZones().findById("z1");
    ASSERT_TRUE(zone);
    EXPECT_FALSE(zone->isEnabled);
    // The JSON form carries a real boolean, although the column holds 0 or 1.
    EXPECT_EQ(zone->toJson()["isEnabled"], false);

    db().fertilizerProducts().insert({.id = QString("fp1"), .name = QString("Compost tea")});
    // Here the flag has three states: not given, false and true. Unset, it is NULL, which passes
    // the CHECK and reads as an empty optional, not as false.
    EXPECT_FALSE(db().fertilizerProducts().findById("fp1")->isOrganic);
    EXPECT_THROW(db().execute(QStringLiteral("UPDATE fertilizer_products SET is_organic = -1")), SqliteError);
}

// ---- Row forms ----

TEST_F(EnvironmentTables, RowsReadTwiceAreEqualAndAnyFieldChangeMakesThemDiffer) {
    property("p1");
    soilTest("t1", "p1");
    const auto a = db().soilTests().findById("t1");
    const auto b = db().soilTests().findById("t1");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->hash(), b->hash());
    // Works on a copy, so one field can be changed while `a` and `b` stay as read. Changing a
    // rarely used field shows that the comparison goes beyond the id.
    auto c = *b;
    c.npkGroupLetter = QString("B");
    EXPECT_NE(*a, c);

    const auto json = a->toJson();
    // The count includes fields without a value: they appear as null and are not left out. It has
    // to be raised when the table gains a column.
    EXPECT_EQ(json.size(), 41u);
    EXPECT_TRUE(json["phosphorusUnit"].is_null());
    // Fixes the spelling of a key in which words and a number are joined, as readers of the JSON
    // depend on it.
    EXPECT_TRUE(json.contains("limeRecLbPer1000Sqft"));
}

// A field of a value set is in one of three states: absent, present with NULL, or present with a
// value. copyWith takes the fields present in the changes and keeps the others in the state they
// had.
TEST_F(EnvironmentTables, ASoilTestValueSetCopyReplacesOnlyTheGivenFields) {
    const SoilTestsCompanion form{.id = QString("t1"),
                                  .propertyId = QString("p1"),
                                  .sampleLabel = QString("North beds"),
                                  .ph = 6.4,
                                  .phosphorusUnit = std::nullopt};
    // `ph` goes from 6.4 to NULL, because a NULL in the changes counts as given. `createdAt` goes
    // from absent to a value.
    const auto withTime = copyWith(form, {.ph = std::nullopt, .createdAt = at(1'700'000'000)});
    EXPECT_EQ(withTime.id, form.id);
    EXPECT_EQ(withTime.sampleLabel, form.sampleLabel);
    EXPECT_TRUE(withTime.ph.isNull());
    EXPECT_TRUE(withTime.phosphorusUnit.isNull()); // present NULL is kept as given
    // Named in neither set, so it must stay absent. Were it turned into NULL, a later update with
    // this value set would clear the column.
    EXPECT_FALSE(withTime.potassiumUnit.present());
    EXPECT_EQ(withTime.createdAt, Value<QDateTime>(at(1'700'000'000)));
    // With no changes given, the copy must equal the original in all fields, including the
    // difference between absent and NULL.
    EXPECT_EQ(copyWith(form, {}), form);
}
