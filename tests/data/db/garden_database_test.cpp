/*
 * Exercises the database handle on real temporary files: when it opens and shares a connection,
 * how transactions and savepoints nest, what passes as one statement, and which streams run again
 * after a write. The stream tests share one pattern: countStream attaches a listener, the run
 * count is noted, rows are written, processEvents delivers the notices, and the counts are
 * compared. A second group checks the propagation rules as plain data, without opening a file. The
 * last test joins both: one delete cascades inside SQLite, and the streams of the tables it
 * touches must follow.
 */
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/db/write_propagation.h"
#include "data/tables/equipment_service_logs_table.h"
#include "data/tables/equipment_table.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/recommendation_prefs_table.h"
#include "data/tables/sync_peers_table.h"
#include "data/tables/user_profile_table.h"
#include "support/temp_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace vd;
using vd::test::processEvents;
using vd::test::TempDatabase;

namespace {

// A count stream on one table, listened to so that it runs.
std::shared_ptr<QueryStream<std::int64_t>> countStream(GardenDatabase& db, const QString& table) {
    // The table set decides which writes make the stream run again; the query text is not what the
    // caller relies on. The query holds the database by reference, so the database must outlive
    // the stream. The tests declare it first, which destroys it last.
    auto stream = db.watch<std::int64_t>({table}, [&db, table] {
        return db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(table))->integer("n");
    });
    stream->listen([](std::int64_t) {});
    // If the first run were still pending here, it would mix with the rerun a test expects from
    // its own write, and comparisons such as runs + 1 would mean nothing.
    processEvents(); // the first run lands
    return stream;
}

// The key is the table's primary key, so two entries with the same key collide. The nested
// transaction test uses this to make a write fail.
KvCacheCompanion entry(const QString& key, const QString& value = QStringLiteral("v")) {
    return KvCacheCompanion{.key = key, .value = value};
}

} // namespace

// ---- Connection ----

TEST(GardenDatabase, ConstructingOpensNothingAndCreatesNoFile) {
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so the first statement further down has to create the
    // folder as well as the file.
    const QString path = dir.filePath("sub/garden.sqlite");
    {
        // The inner scope makes the instance go away before the second check for the file: neither
        // constructing, taking an accessor nor destroying may leave one behind.
        GardenDatabase db(path);
        EXPECT_FALSE(db.isOpen());
        (void)db.kvCache(); // a table accessor is not a statement
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_FALSE(QFile::exists(path));
    GardenDatabase db(path);
    // This is the first real statement, and it finds a complete schema: the count of an empty
    // kv_cache is 0 rather than an error about a missing table.
    EXPECT_EQ(db.kvCache().count(), 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(db.isOpen());
}

TEST(GardenDatabase, InstancesOnOneFileShareOneConnection) {
    TempDatabase t;
    auto second = t.another();
    // Both instances exist by now but have run nothing, so neither is counted here. The first
    // insert adds one connection, and the reads through the second instance must add none.
    const int before = Connection::openCount();
    t.db().kvCache().insert(entry("a", "1"));
    EXPECT_EQ(Connection::openCount(), before + 1);
    ASSERT_EQ(second->kvCache().all().size(), 1u);
    EXPECT_EQ(second->kvCache().all()[0].value, "1");
    EXPECT_EQ(t.db().connection(), second->connection());
    EXPECT_EQ(Connection::openCount(), before + 1);

    const auto pragmas = second->selectFirst("SELECT * FROM pragma_foreign_keys, pragma_busy_timeout");
    ASSERT_TRUE(pragmas);
    EXPECT_EQ(pragmas->at(0), SqlValue(std::int64_t{1}));
    EXPECT_EQ(pragmas->at(1), SqlValue(std::int64_t{5000}));
}

TEST(GardenDatabase, StreamOfOneInstanceRerunsAfterWriteOfAnother) {
    TempDatabase t;
    auto second = t.another();
    auto stream = countStream(*second, "kv_cache");
    ASSERT_EQ(stream->value(), 0);
    const int runs = stream->runCount();
    t.db().kvCache().insert(entry("a"));
    processEvents();
    EXPECT_EQ(stream->runCount(), runs + 1);
    EXPECT_EQ(stream->value(), 1);
}

TEST(GardenDatabase, CloseEndsOnlyThisInstancesLink) {
    TempDatabase t;
    auto second = t.another();
    t.db().kvCache().insert(entry("a"));
    ASSERT_EQ(second->kvCache().count(), 1);
    // Both instances are linked to the shared connection at this point. Closing one must leave it
    // usable for the other, which then writes "b"; the closed instance sees "a" and "b" when it
    // links again.
    t.db().close();
    EXPECT_FALSE(t.db().isOpen());
    EXPECT_TRUE(second->isOpen());
    second->kvCache().insert(entry("b"));
    EXPECT_EQ(t.db().kvCache().count(), 2) << "a closed instance links again on its next statement";
}

// ---- Change notification ----

TEST(GardenDatabase, ManyWritesInOneTurnRerunAStreamOnce) {
    struct Case {
        const char* name;
        bool inTransaction;
        int rows; // each statement outside a transaction pays for its own commit
    };
    for (const Case c : {Case{"one transaction", true, 1000}, Case{"separate statements", false, 200}}) {
        TempDatabase t;
        auto& db = t.db();
        auto cache = countStream(db, "kv_cache");
        auto untouched = countStream(db, "export_logs");
        // The counts are taken after both streams have had their first run. The export_logs stream
        // is the control: it shows that a write wakes the streams of its own table and not all of
        // them.
        const int cacheRuns = cache->runCount();
        const int untouchedRuns = untouched->runCount();
        // No events are processed between the inserts, so their notices can gather. Whether there
        // are 1000 rows in one transaction or 200 separate commits, one rerun has to cover them.
        const auto writeAll = [&] {
            for (int i = 0; i < c.rows; ++i)
                db.kvCache().insert(entry(QString::number(i)));
        };
        if (c.inTransaction)
            db.transaction(writeAll);
        else
            writeAll();
        processEvents();
        EXPECT_EQ(cache->runCount(), cacheRuns + 1) << c.name;
        EXPECT_EQ(cache->value(), c.rows) << c.name;
        EXPECT_EQ(untouched->runCount(), untouchedRuns) << c.name;
    }
}

TEST(GardenDatabase, ChangesInsideATransactionAreToldAfterCommitOnly) {
    TempDatabase t;
    auto& db = t.db();
    auto stream = countStream(db, "kv_cache");
    const int runs = stream->runCount();
    db.transaction([&] {
        db.kvCache().insert(entry("a"));
        // Events are processed on purpose while the transaction is open. A rerun now would count a
        // row that could still be rolled back, so the run count must not move until the commit.
        processEvents();
        EXPECT_EQ(stream->runCount(), runs);
    });
    processEvents();
    EXPECT_EQ(stream->runCount(), runs + 1);
}

TEST(GardenDatabase, NestedTransactionsRollBackTheirOwnPart) {
    TempDatabase t;
    auto& db = t.db();
    auto stream = countStream(db, "kv_cache");
    const int runs = stream->runCount();

    db.transaction([&] {
        db.kvCache().insert(entry("outer"));
        // The first "inner" succeeds and the second breaks the primary key, so the savepoint takes
        // both away. The exception is caught inside the outer transaction, which carries on with
        // "outer" intact and can open another savepoint for "inner2".
        EXPECT_THROW(db.transaction([&] {
            db.kvCache().insert(entry("inner"));
            db.kvCache().insert(entry("inner")); // primary key violation
        }),
                     SqliteError);
        db.transaction([&] { db.kvCache().insert(entry("inner2")); });
    });
    // Read in key order, "inner2" comes before "outer". "inner" is missing even though its first
    // insert had worked.
    QStringList keys;
    for (const auto& row : db.kvCache().select({}, {}, "\"key\""))
        keys << row.key;
    EXPECT_EQ(keys, (QStringList{"inner2", "outer"}));

    // The nested transaction with "lost too" finishes normally, yet finishing a savepoint is not a
    // commit. The exception thrown afterwards in the outer one undoes both rows, so the count
    // stays at 2.
    EXPECT_THROW(db.transaction([&] {
        db.kvCache().insert(entry("lost"));
        db.transaction([&] { db.kvCache().insert(entry("lost too")); });
        throw std::runtime_error("abort");
    }),
                 std::runtime_error);
    EXPECT_EQ(db.kvCache().count(), 2);
    // A depth other than 0 would mean that one of the failed transactions was never closed, and
    // later writes would then join it instead of committing on their own.
    EXPECT_EQ(db.connection()->transactionDepth(), 0);

    processEvents();
    EXPECT_EQ(stream->runCount(), runs + 1)
        << "the committed transaction is told once, the rolled-back one not";
    // The lock is free again: another instance can write.
    t.another()->kvCache().insert(entry("after"));
    EXPECT_EQ(db.kvCache().count(), 3);
}

TEST(GardenDatabase, ARolledBackSavepointAnnouncesNothing) {
    TempDatabase t;
    auto& db = t.db();
    auto cache = countStream(db, "kv_cache");
    auto prefs = countStream(db, "recommendation_prefs");
    auto peers = countStream(db, "sync_peers");
    const int cacheRuns = cache->runCount(), prefsRuns = prefs->runCount(), peersRuns = peers->runCount();
    db.transaction([&] {
        db.kvCache().insert(entry("kept"));
        // Three levels are involved. The sync_peers write finishes its own savepoint, then the
        // middle level throws and takes it back along with the recommendation_prefs row. Notices
        // noted at an inner level must therefore be dropped with the level around it, while the
        // one for "kept" survives to the commit.
        EXPECT_THROW(db.transaction([&] {
            db.recommendationPrefs().insert({.domain = QString("plants"), .prefsJson = QString("{}")});
            db.transaction([&] { db.syncPeers().insert({.deviceId = QString("peer")}); });
            throw std::runtime_error("abort the savepoint");
        }),
                     std::runtime_error);
    });
    processEvents();
    EXPECT_EQ(cache->runCount(), cacheRuns + 1);
    EXPECT_EQ(prefs->runCount(), prefsRuns) << "the savepoint's write was rolled back";
    EXPECT_EQ(peers->runCount(), peersRuns) << "so was the one nested inside it";
    EXPECT_EQ(db.recommendationPrefs().count(), 0);
}

TEST(GardenDatabase, TextWithBoundValuesMustHoldOneStatement) {
    TempDatabase t;
    auto& db = t.db();
    db.kvCache().insert(entry("a"));
    struct Case {
        const char* sql;
        SqlValues binds;
    };
    // Each text begins with a statement that would work alone. If the first one ran before the
    // rest was noticed, the row "b" or the value "w" would remain, which the checks after the loop
    // would show.
    const Case refused[] = {
        {"INSERT INTO kv_cache (key, value) VALUES (?, ?); DELETE FROM kv_cache",
         {QString("b"), QString("v")}},
        {"UPDATE kv_cache SET value = ?; DROP TABLE kv_cache;", {QString("w")}},
    };
    for (const auto& c : refused) {
        // Both entry points are tried, since execute and select each have to refuse the text
        // before running any of it.
        EXPECT_THROW(db.execute(c.sql, c.binds), SqliteError) << c.sql;
        EXPECT_THROW(db.select(c.sql, c.binds), SqliteError) << c.sql;
    }
    // A select takes one statement even without bound values, unlike execute, which accepts a
    // script in that case.
    EXPECT_THROW(db.select("SELECT 1; SELECT 2"), SqliteError);
    ASSERT_EQ(db.kvCache().count(), 1) << "nothing of a refused text ran";
    EXPECT_EQ(db.kvCache().all()[0].value, "v");

    // Trailing semicolons, blanks and comments do not make a second statement.
    EXPECT_EQ(
        db.execute("UPDATE kv_cache SET value = ? WHERE key = ?; -- one row\n", {QString("w"), QString("a")}),
        1);
    // Here the comment stands between two semicolons, so what follows the first one is neither
    // empty nor a statement, and still has to be accepted.
    EXPECT_EQ(
        db.select("SELECT value FROM kv_cache WHERE key = ? ; /* the first */ ;", {QString("a")}).size(), 1u);
    // Without bound values a text may be a script.
    EXPECT_EQ(
        db.execute("INSERT INTO kv_cache (key, value) VALUES ('b', 'x'); INSERT INTO kv_cache (key, value) "
                   "VALUES ('c', 'y');"),
        2);
    // Together with "a" from the start, the script's two inserts make three rows. Its returned
    // count of 2 covers both statements and not just the last.
    EXPECT_EQ(db.kvCache().count(), 3);
}

// Rows handed over one by one: a reader that gives up midway leaves the statement and the lock
// free for the next read, from this thread or another.
TEST(GardenDatabase, RowsHandedOverOneByOneStopWhereTheReaderThrows) {
    TempDatabase t;
    auto& db = t.db();
    for (int i = 0; i < 5; ++i)
        db.execute(QStringLiteral("INSERT INTO sync_peers (device_id, device_label) VALUES (?, 'x')"),
                   {QStringLiteral("d%1").arg(i)});
    const QString sql = QStringLiteral("SELECT device_id FROM sync_peers ORDER BY device_id");
    QStringList seen;
    EXPECT_THROW(db.connection()->selectEach(sql, {},
                                             [&](ResultRow&& row) {
                                                 seen << row.text(QStringLiteral("device_id"));
                                                 // The exception leaves from inside the callback
                                                 // while three of the five rows are still unread. It
                                                 // must reach the caller with its own type, and the
                                                 // callback must not be called for d2.
                                                 if (seen.size() == 2)
                                                     throw InvalidDataException(QStringLiteral("stop"));
                                             }),
                 InvalidDataException);
    EXPECT_EQ(seen, (QStringList{"d0", "d1"}));
    // The same text is run again, so a statement left in the middle would show here as fewer than
    // five rows.
    EXPECT_EQ(db.select(sql).size(), 5u);
    std::size_t fromAnotherThread = 0;
    // The other thread opens its own instance on the same path, and a lock still held by the
    // abandoned read would block it. Joining at once makes it sound to read the captured local
    // afterwards.
    std::thread([&] { fromAnotherThread = GardenDatabase(db.path()).select(sql).size(); }).join();
    EXPECT_EQ(fromAnotherThread, 5u);
}

// A text equal to the one the row before held in its column may be shared with that row; every
// row still reads what it stores, whatever the row before held there.
TEST(GardenDatabase, ValuesReadAsStoredWhateverTheRowBeforeHeld) {
    TempDatabase t;
    auto& db = t.db();
    // Columns without a declared type keep each value's own type.
    db.execute(QStringLiteral("CREATE TEMP TABLE cells (n INTEGER PRIMARY KEY, a, b)"));
    const SqlValue null;
    const SqlValue tomato = QStringLiteral("tomato");
    // An empty text is a value of its own and must not come back as NULL, which is why the two
    // stand next to each other in one of the cases.
    const SqlValue empty = QStringLiteral("");
    struct Case {
        const char* what;
        SqlValues column;
    };
    // Each case puts values side by side that a careless comparison would take for equal. "tomato"
    // and "potato" have the same length, "tomato" is the start of "tomatoes", "Möhre" takes six
    // bytes in UTF-8 but five characters, and 7 next to "7" or bytes next to text differ only in
    // type.
    const Case cases[] = {
        {"null, then text", {null, tomato}},
        {"text, then null", {tomato, null}},
        {"the same text", {tomato, tomato, tomato}},
        {"the same text past a null", {tomato, null, tomato}},
        {"a longer text", {tomato, QStringLiteral("tomatoes")}},
        {"a shorter text", {QStringLiteral("tomatoes"), tomato}},
        {"another text of the same length", {tomato, QStringLiteral("potato")}},
        {"empty texts", {tomato, empty, empty, null, empty}},
        {"texts beyond ASCII", {QStringLiteral("Möhre"), QStringLiteral("Möhre"), QStringLiteral("Mohre")}},
        {"a number, then its text", {std::int64_t{7}, QStringLiteral("7"), 2.5, QStringLiteral("2.5")}},
        {"a text, then its number", {QStringLiteral("7"), std::int64_t{7}, QStringLiteral("7")}},
        {"bytes, then the same letters as text",
         {QByteArray("abc"), QStringLiteral("abc"), QByteArray("abc")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.execute(QStringLiteral("DELETE FROM cells"));
        // The second column holds the same values the other way round: no column reads another's.
        const std::size_t n = c.column.size();
        // For the values 7, "7", 2.5, "2.5", column a holds them in that order and column b holds
        // "2.5", 2.5, "7", 7. Each change of type is thus read in both directions.
        for (std::size_t i = 0; i < n; ++i)
            db.execute(QStringLiteral("INSERT INTO cells (n, a, b) VALUES (?, ?, ?)"),
                       {std::int64_t(i), c.column[i], c.column[n - 1 - i]});
        // The explicit order matters, because sharing depends on which row came before and the
        // checks below match rows to values by position.
        const auto rows = db.select(QStringLiteral("SELECT a, b FROM cells ORDER BY n"));
        ASSERT_EQ(rows.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_TRUE(rows[i].at(0) == c.column[i])
                << "row " << i << " column a: " << sqlValueText(rows[i].at(0)).toStdString();
            EXPECT_TRUE(rows[i].at(1) == c.column[n - 1 - i])
                << "row " << i << " column b: " << sqlValueText(rows[i].at(1)).toStdString();
        }
    }
}

TEST(GardenDatabase, TableListAndNameLookup) {
    TempDatabase t;
    const auto& tables = t.db().allTables();
    // The positions are part of what is checked: the propagation rules follow the order of this
    // list, so a table that is added or moved changes the numbers here and may change the rule
    // order below.
    ASSERT_EQ(tables.size(), 83u);
    EXPECT_EQ(tables.front()->actualTableName(), "user_profile");
    EXPECT_EQ(tables[10]->actualTableName(), "recommendation_prefs");
    EXPECT_EQ(tables[57]->actualTableName(), "deleted_rows");
    EXPECT_EQ(tables.back()->actualTableName(), "equipment_service_logs");
    // The pointers are compared, so the lookup has to give the same object as the accessor and not
    // an equal one.
    EXPECT_EQ(t.db().tableNamed("kv_cache"), &t.db().kvCache());
    // The lookup takes exact names only. Another case, quotes or trailing characters give a null
    // pointer, and so does sqlite_master, which exists in SQLite but is not in the list.
    for (const char* bad : {"", "KV_CACHE", "kv_cache;", "kv_cache --", "sqlite_master", "\"kv_cache\""})
        EXPECT_EQ(t.db().tableNamed(bad), nullptr) << bad;
}

TEST(GardenDatabase, CustomStatementReportsEveryNamedTable) {
    TempDatabase t;
    auto& db = t.db();
    auto cache = countStream(db, "kv_cache");
    auto logs = countStream(db, "export_logs");
    auto peers = countStream(db, "sync_peers");
    const int cacheRuns = cache->runCount(), logsRuns = logs->runCount(), peersRuns = peers->runCount();
    // The call names no tables, so they have to be found in the text. export_logs is only read
    // here and still counts as named. The test puts no rows in it, so the reruns come from the
    // names and not from changed rows.
    db.customStatement("INSERT INTO kv_cache (key, value) SELECT id, file_path FROM export_logs");
    processEvents();
    EXPECT_EQ(cache->runCount(), cacheRuns + 1);
    EXPECT_EQ(logs->runCount(), logsRuns + 1);
    EXPECT_EQ(peers->runCount(), peersRuns);
}

// ---- Write propagation ----

namespace {

// This drops the kind and keeps the table names. Tests that need to tell a delete from an update
// on the same table call closure instead, which keeps the pairs.
QSet<QString> affected(const QString& table, UpdateKind kind) {
    return GardenDatabase::propagation().affectedTables({TableUpdate{table, kind}});
}

} // namespace

TEST(WritePropagation, DeleteOnUserProfileReachesEveryCascadeAndStopsAfterUpdates) {
    // Deletes travel on and updates do not. A profile's delete reaches properties, then zones,
    // then irrigation_logs as deletes. Plantings only lose their property, which is an update, so
    // watering_events below them stay out.
    const auto closure =
        GardenDatabase::propagation().closure({TableUpdate{"user_profile", UpdateKind::delete_}});
    for (const char* table :
         {"properties", "compost_bins", "equipment", "equipment_service_logs", "irrigation_zones",
          "irrigation_zone_snapshots", "zones", "irrigation_logs", "soil_test_zones", "planting_zones",
          "soil_tests", "soil_test_plantings", "compost_events", "reminders", "fertigation_setups",
          "fertigation_events", "weather_alerts", "inat_observations"})
        EXPECT_TRUE(closure.contains({table, UpdateKind::delete_})) << table;
    // Equipment, zones and soil_tests stand in both lists because two references lead to them.
    // Equipment, for one, is deleted through its profile and updated through its property, and the
    // closure keeps both pairs.
    for (const char* table : {"plantings", "apiaries", "hives", "flocks", "livestock", "finance_entries",
                              "equipment", "zones", "soil_tests"})
        EXPECT_TRUE(closure.contains({table, UpdateKind::update})) << table;
    // Children of tables that only got an update are not reached.
    for (const char* table : {"watering_events", "queens", "hive_inspections", "birds", "livestock_events",
                              "plant_diseases", "hive_location_periods", "incubation_batches"})
        EXPECT_FALSE(affected("user_profile", UpdateKind::delete_).contains(table)) << table;
}

TEST(WritePropagation, KindDecidesWhetherRulesApply) {
    struct Case {
        const char* table;
        UpdateKind kind;
        QSet<QString> mustContain;
        QSet<QString> mustNotContain;
    };
    // The kind "any" may include a delete, so it follows the same rules as one, whereas an insert
    // or update stays with its own table. The names that must be absent test the direction as
    // well: deleting a journal entry reaches journal_photos but not the photos on the far side.
    const Case cases[] = {
        {"properties",
         UpdateKind::any,
         {"properties", "zones", "plantings", "soil_test_zones", "planting_zones",
          "irrigation_zone_snapshots", "finance_entries", "equipment", "reminders"},
         {"watering_events", "user_profile", "equipment_service_logs"}},
        {"properties", UpdateKind::update, {"properties"}, {"zones", "plantings", "reminders"}},
        {"properties", UpdateKind::insert, {"properties"}, {"zones"}},
        {"rule_templates", UpdateKind::delete_, {"rule_templates", "reminders"}, {"properties"}},
        {"photos",
         UpdateKind::delete_,
         {"photos", "journal_photos"},
         {"birds", "livestock", "journal_entries"}},
        {"journal_entries", UpdateKind::delete_, {"journal_entries", "journal_photos"}, {"photos"}},
        {"equipment", UpdateKind::delete_, {"equipment", "equipment_service_logs"}, {"finance_entries"}},
    };
    for (const auto& c : cases) {
        const auto got = affected(c.table, c.kind);
        for (const auto& t : c.mustContain)
            EXPECT_TRUE(got.contains(t)) << c.table << " -> " << t.toStdString();
        for (const auto& t : c.mustNotContain)
            EXPECT_FALSE(got.contains(t)) << c.table << " -/-> " << t.toStdString();
    }
    // A plain update reports its own table only.
    EXPECT_EQ(affected("properties", UpdateKind::update), QSet<QString>{"properties"});
}

TEST(WritePropagation, DeleteOnQueensStopsAfterTheUpdates) {
    const auto closure = GardenDatabase::propagation().closure({TableUpdate{"queens", UpdateKind::delete_}});
    // Queens refer to queens through two columns, and both lead to the same pair, which the set
    // holds once. As an update sets off no further rule, the reference to itself cannot go round
    // in a circle.
    EXPECT_EQ(closure, (QSet<TableUpdate>{{"queens", UpdateKind::delete_},
                                          {"queens", UpdateKind::update},
                                          {"hive_events", UpdateKind::update}}));
}

TEST(WritePropagation, RulesAreExactlyThoseOfTheReferences) {
    using K = UpdateKind;
    // The kind says what happens to the child rows when the parent row is deleted: D removes them,
    // U only changes the column that pointed to the parent.
    const K D = K::delete_, U = K::update;
    struct Rule {
        const char* parent;
        const char* child;
        const char* column;
        K kind;
    };
    // clang-format off
    const std::vector<Rule> expected = {
        {"user_profile", "properties", "user_profile_id", D}, {"user_profile", "compost_bins", "user_profile_id", D},
        {"user_profile", "equipment", "user_profile_id", D},
        {"properties", "irrigation_zones", "property_id", D}, {"properties", "zones", "property_id", D},
        {"properties", "soil_tests", "property_id", D}, {"properties", "irrigation_logs", "property_id", D},
        {"properties", "weather_samples", "property_id", D}, {"properties", "forecasts", "property_id", D},
        {"properties", "frost_dates", "property_id", D}, {"properties", "season_windows", "property_id", D},
        {"properties", "reminders", "property_id", D}, {"properties", "inat_observations", "property_id", D},
        {"properties", "inat_sync_state", "property_id", D}, {"properties", "drought_sync_state", "property_id", D},
        {"properties", "compost_bins", "property_id", D}, {"properties", "fertigation_setups", "property_id", D},
        {"properties", "weather_alerts", "property_id", D},
        {"properties", "plantings", "property_id", U}, {"properties", "apiaries", "property_id", U},
        {"properties", "hives", "property_id", U}, {"properties", "flocks", "property_id", U},
        {"properties", "livestock", "property_id", U}, {"properties", "finance_entries", "property_id", U},
        {"properties", "equipment", "property_id", U},
        {"irrigation_zones", "irrigation_zone_snapshots", "irrigation_zone_id", D},
        {"irrigation_zones", "zones", "irrigation_zone_id", U}, {"irrigation_zones", "plantings", "irrigation_zone_id", U},
        {"zones", "irrigation_logs", "zone_id", D}, {"zones", "soil_test_zones", "zone_id", D},
        {"zones", "planting_zones", "zone_id", D},
        {"zones", "plantings", "zone_id", U}, {"zones", "hives", "zone_id", U}, {"zones", "soil_tests", "zone_id", U},
        {"zones", "flocks", "zone_id", U},
        {"care_templates", "lifecycle_rules", "care_template_id", D}, {"care_templates", "care_rules", "care_template_id", D},
        {"crops", "varieties", "crop_id", D}, {"crops", "custom_feeding_programs", "crop_id", D},
        {"crops", "garden_staples", "crop_id", D},
        {"varieties", "wishlist_items", "variety_id", D}, {"varieties", "perennial_plans", "variety_id", D},
        {"varieties", "seed_inventory", "variety_id", D},
        {"plantings", "watering_events", "planting_id", D}, {"plantings", "soil_test_plantings", "planting_id", D},
        {"plantings", "planting_zones", "planting_id", D}, {"plantings", "plant_diseases", "planting_id", D},
        {"plantings", "mushroom_flushes", "planting_id", D}, {"plantings", "planting_year_ratings", "planting_id", D},
        {"plantings", "planting_rows", "planting_id", D}, {"plantings", "planting_loss_events", "planting_id", D},
        {"plantings", "hydro_solution_logs", "planting_id", D},
        {"apiaries", "hives", "apiary_id", U}, {"apiaries", "hive_location_periods", "destination_apiary_id", U},
        {"hives", "queens", "hive_id", D}, {"hives", "hive_inspections", "hive_id", D}, {"hives", "hive_events", "hive_id", D},
        {"hives", "hive_location_periods", "hive_id", D}, {"hives", "queen_cells", "hive_id", D},
        {"hives", "honey_harvests", "hive_id", D}, {"hives", "honey_harvest_allocations", "hive_id", D},
        {"hives", "hive_winter_configs", "hive_id", D},
        {"queens", "queens", "source_queen_id", U}, {"queens", "queens", "drone_source_queen_id", U},
        {"queens", "hive_events", "affected_queen_id", U},
        {"hive_inspections", "queen_cells", "inspection_id", U},
        {"honey_harvests", "honey_harvest_allocations", "harvest_id", D},
        {"soil_tests", "soil_test_plantings", "soil_test_id", D}, {"soil_tests", "soil_test_zones", "soil_test_id", D},
        {"flocks", "birds", "flock_id", D}, {"flocks", "egg_logs", "flock_id", D}, {"flocks", "flock_events", "flock_id", D},
        {"flocks", "incubation_batches", "flock_id", U},
        {"photos", "journal_photos", "photo_id", D},
        {"birds", "bird_events", "bird_id", D}, {"birds", "egg_logs", "bird_id", U},
        {"rule_templates", "reminders", "rule_template_id", U},
        {"livestock", "livestock_events", "livestock_id", D}, {"livestock", "breeding_records", "livestock_id", D},
        {"compost_bins", "compost_events", "bin_id", D},
        {"fertigation_setups", "fertigation_events", "setup_id", D},
        {"fertilizer_products", "fertilizer_applications", "product_id", U},
        {"journal_entries", "journal_photos", "entry_id", D},
        {"equipment", "equipment_service_logs", "equipment_id", D},
    };
    // clang-format on
    ASSERT_EQ(expected.size(), 84u);
    // The column has to be part of the text, since the two rules from queens to queens differ in
    // nothing else.
    const auto text = [](const QString& p, const QString& c, const QString& col, K k) {
        return (p + " -> " + c + " (" + col + ") " + (k == K::delete_ ? "delete" : "update")).toStdString();
    };
    // The expected list is grouped by parent while the real rules are ordered by child, so the
    // order is left out of this comparison. A multiset still keeps duplicates, so a rule that
    // appears twice fails.
    std::multiset<std::string> want, got;
    for (const auto& r : expected)
        want.insert(text(r.parent, r.child, r.column, r.kind));
    const auto& rules = GardenDatabase::propagation().rules();
    for (const auto& r : rules)
        got.insert(text(r.parent, r.child, r.column, r.kind));
    EXPECT_EQ(got, want);

    // Ordered by child table in declaration order, then by column.
    ASSERT_GE(rules.size(), 6u);
    // Zones appear twice, with property_id before irrigation_zone_id, so the columns do not follow
    // the alphabet. Only the beginning of the order is checked here.
    const std::vector<std::pair<QString, QString>> firstSix = {
        {"user_profile", "properties"},
        {"properties", "irrigation_zones"},
        {"irrigation_zones", "irrigation_zone_snapshots"},
        {"properties", "zones"},
        {"irrigation_zones", "zones"},
        {"crops", "varieties"}};
    for (std::size_t i = 0; i < firstSix.size(); ++i)
        EXPECT_EQ(std::make_pair(rules[i].parent, rules[i].child), firstSix[i]) << i;
}

TEST(WritePropagation, DeletingAProfileRerunsStreamsOfDependentTablesOnly) {
    TempDatabase t;
    auto& db = t.db();
    // Foreign keys are enforced, so parents go in first: the profile, its property, the equipment
    // that refers to both, and the log that refers to the equipment.
    db.userProfile().insert({.id = QString("u")});
    db.properties().insert({.id = QString("p"), .userProfileId = QString("u")});
    db.equipment().insert({.id = QString("e"),
                           .userProfileId = QString("u"),
                           .name = QString("Tiller"),
                           .category = EquipmentCategory::tiller,
                           .propertyId = QString("p")});
    db.equipmentServiceLogs().insert({.id = QString("s"),
                                      .equipmentId = QString("e"),
                                      .occurredAt = QDateTime::currentDateTime(),
                                      .description = QString("Oil")});
    auto logs = countStream(db, "equipment_service_logs");
    auto finance = countStream(db, "finance_entries");
    auto cache = countStream(db, "kv_cache");
    // The counts below are the starting point, so notices left over from the inserts have to be
    // delivered before them.
    processEvents();
    const int logsRuns = logs->runCount(), financeRuns = finance->runCount(), cacheRuns = cache->runCount();
    ASSERT_EQ(logs->value(), 1);

    // Only user_profile is named in this statement. SQLite removes the property, the equipment and
    // the log by itself, and the streams of those tables learn of it through the propagation
    // rules.
    db.userProfile().deleteWhere("id = ?", {QString("u")});
    processEvents();
    EXPECT_EQ(logs->runCount(), logsRuns + 1);
    EXPECT_EQ(logs->value(), 0) << "the database cascaded the delete";
    // The test adds no finance entries, so this rerun follows from the rules alone: the property
    // goes with the profile, and finance_entries refer to properties. A rerun means that rows may
    // have changed, not that they did.
    EXPECT_EQ(finance->runCount(), financeRuns + 1) << "finance entries lose their property";
    EXPECT_EQ(cache->runCount(), cacheRuns);
}
