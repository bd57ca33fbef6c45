#include "data/db/garden_database.h"
#include "data/repositories/tombstone_repository.h"
#include "data/stream/table_changes.h"
#include "data/stream/table_watch.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/queens_table.h"
#include "support/change_recorder.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

using namespace vd;
using namespace vd::test;

namespace {

const QString kInspectionTable = QStringLiteral("hive_inspections");
const QString kHiveA = QStringLiteral("hive-a");
const QString kHiveB = QStringLiteral("hive-b");

TableChanges keyedChange(const QString& table, const QSet<QString>& keys) {
    TableChanges changes;
    changes.addKeys(table, keys);
    return changes;
}

} // namespace

// ---- Who hears a change ----

TEST(TableWatch, AKeyedChangeReachesItsKeysWatchersAndTheWholeTablesOnly) {
    const TableWatch ofA({}, kHiveA, {kInspectionTable});
    const TableWatch ofB({}, kHiveB, {kInspectionTable});
    const TableWatch whole{kInspectionTable};
    const TableWatch cardOfA({QStringLiteral("user_profile")}, kHiveA,
                             {kInspectionTable, QStringLiteral("queens")});
    const TableChanges unkeyedAndA = [] {
        TableChanges changes = keyedChange(kInspectionTable, {kHiveA});
        changes.unite(TableChanges({kInspectionTable}));
        return changes;
    }();
    struct Case {
        const char* name;
        TableChanges changes;
        const TableWatch* watch;
        bool hears;
    };
    const Case cases[] = {
        {"A's row, A's watcher", keyedChange(kInspectionTable, {kHiveA}), &ofA, true},
        {"A's row, B's watcher", keyedChange(kInspectionTable, {kHiveA}), &ofB, false},
        {"A's row, the whole table", keyedChange(kInspectionTable, {kHiveA}), &whole, true},
        {"A's and B's rows, B's watcher", keyedChange(kInspectionTable, {kHiveA, kHiveB}), &ofB, true},
        {"no keys told, B's watcher", TableChanges({kInspectionTable}), &ofB, true},
        {"a row of no hive, A's watcher", keyedChange(kInspectionTable, {}), &ofA, false},
        {"a row of no hive, the whole table", keyedChange(kInspectionTable, {}), &whole, true},
        {"A's row then an unkeyed one, B's watcher", unkeyedAndA, &ofB, true},
        {"another table, A's watcher", TableChanges({QStringLiteral("queens")}), &ofA, false},
        {"B's queen, A's card", keyedChange(QStringLiteral("queens"), {kHiveB}), &cardOfA, false},
        {"the profile, A's card", TableChanges({QStringLiteral("user_profile")}), &cardOfA, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.watch->hears(c.changes), c.hears) << c.name;
    // Whatever order they come in, a change of any row outweighs keys.
    TableChanges unkeyedFirst({kInspectionTable});
    unkeyedFirst.unite(keyedChange(kInspectionTable, {kHiveA}));
    EXPECT_TRUE(ofB.hears(unkeyedFirst));
    EXPECT_EQ(unkeyedFirst.keysOf(kInspectionTable), nullptr);
}

TEST(TableWatch, EveryChangeKeyIsAColumnOfItsTable) {
    int keyed = 0;
    for (const TableDeclaration* decl : GardenDatabase::allDeclarations()) {
        if (!decl->changeKey)
            continue;
        ++keyed;
        EXPECT_NE(decl->column(QString::fromLatin1(decl->changeKey)), nullptr) << decl->sqlName;
    }
    EXPECT_GE(keyed, 9); // the hive and its records
}

// ---- What a write reports ----

namespace {

const QDateTime kKeyedAt = QDateTime::fromSecsSinceEpoch(1'750'000'000);

// Hives A and B with an inspection each, and a queen each, B's the daughter of A's.
void addTwoKeyedHives(GardenDatabase& db) {
    addHive(db, kHiveA, QStringLiteral("A"), std::nullopt);
    addHive(db, kHiveB, QStringLiteral("B"), std::nullopt);
    addInspection(db, QStringLiteral("i-a"), kHiveA, kKeyedAt);
    addInspection(db, QStringLiteral("i-b"), kHiveB, kKeyedAt);
    db.queens().insert(
        QueensCompanion{.id = QStringLiteral("q-a"), .hiveId = kHiveA, .introductionDate = kKeyedAt});
    db.queens().insert(QueensCompanion{.id = QStringLiteral("q-b"),
                                       .hiveId = kHiveB,
                                       .sourceQueenId = QStringLiteral("q-a"),
                                       .introductionDate = kKeyedAt});
}

class KeyedNotices : public ::testing::Test {
protected:
    KeyedNotices() { addTwoKeyedHives(db()); }
    GardenDatabase& db() { return temp.db(); }

    TempDatabase temp;
    const QDateTime at = kKeyedAt;
};

// The keys a change of `table` named; none when it may concern any row.
std::optional<QSet<QString>> keysNamed(const TableChanges& changes, const QString& table) {
    const QSet<QString>* keys = changes.keysOf(table);
    return keys ? std::optional(*keys) : std::nullopt;
}

} // namespace

TEST(KeyedWrites, AWriteNamesTheHivesOfTheRowsItTouchedOrElseTellsEveryone) {
    const QDateTime at = kKeyedAt;
    using Keys = std::optional<QSet<QString>>;
    const Keys any = std::nullopt;
    struct Case {
        const char* name;
        std::function<void(GardenDatabase&)> write;
        QString table;
        Keys keys;
    };
    const Case cases[] = {
        {"an insert", [&](GardenDatabase& d) { addInspection(d, QStringLiteral("i-new"), kHiveA, at); },
         kInspectionTable, QSet{kHiveA}},
        {"an update by id",
         [](GardenDatabase& d) {
             d.hiveInspections().update(HiveInspectionsCompanion{.notes = QStringLiteral("calm")},
                                        QStringLiteral("\"id\" = ?"), {QStringLiteral("i-a")});
         },
         kInspectionTable, QSet{kHiveA}},
        {"an update that moves a row to another hive names both",
         [&](GardenDatabase& d) {
             d.hiveInspections().update(HiveInspectionsCompanion{.hiveId = kHiveB},
                                        QStringLiteral("\"id\" = ?"), {QStringLiteral("i-a")});
         },
         kInspectionTable, QSet{kHiveA, kHiveB}},
        {"an update that matches nothing",
         [](GardenDatabase& d) {
             d.hiveInspections().update(HiveInspectionsCompanion{.notes = QStringLiteral("x")},
                                        QStringLiteral("\"id\" = 'gone'"));
         },
         kInspectionTable, QSet<QString>{}},
        {"an update that computes the hive",
         [](GardenDatabase& d) {
             d.hiveInspections().update(
                 HiveInspectionsCompanion{.hiveId = Value<QString>::expression(QStringLiteral("'hive-b'"))},
                 QStringLiteral("\"id\" = 'i-a'"));
         },
         kInspectionTable, any},
        {"an update of every row",
         [](GardenDatabase& d) {
             d.hiveInspections().update(HiveInspectionsCompanion{.notes = QStringLiteral("x")}, {});
         },
         kInspectionTable, any},
        {"a delete",
         [](GardenDatabase& d) { d.hiveInspections().deleteWhere(QStringLiteral("\"hive_id\" = 'hive-b'")); },
         kInspectionTable, QSet{kHiveB}},
        {"a delete with its tombstone",
         [](GardenDatabase& d) {
             TombstoneRepository(d).deleteAndRecord(kInspectionTable, QStringLiteral("i-b"));
         },
         kInspectionTable, QSet{kHiveB}},
        {"a replace may drop another hive's row",
         [&](GardenDatabase& d) {
             d.hiveInspections().insert(
                 HiveInspectionsCompanion{.id = QStringLiteral("i-a"), .hiveId = kHiveB, .inspectedAt = at},
                 InsertMode::insertOrReplace);
         },
         kInspectionTable, any},
        {"an upsert may move a row",
         [&](GardenDatabase& d) {
             d.hiveInspections().insertOnConflictUpdate(
                 HiveInspectionsCompanion{.id = QStringLiteral("i-a"), .hiveId = kHiveB, .inspectedAt = at});
         },
         kInspectionTable, any},
        {"SQL text",
         [](GardenDatabase& d) { d.customStatement("UPDATE hive_inspections SET notes = 'bulk'"); },
         kInspectionTable, any},
        {"a raw statement that names no keys",
         [](GardenDatabase& d) {
             d.execute(QStringLiteral("UPDATE hive_inspections SET notes = 'raw' WHERE id = 'i-a'"), {},
                       {TableUpdate{kInspectionTable, UpdateKind::update}});
         },
         kInspectionTable, any},
        {"a hive's own row by its id",
         [](GardenDatabase& d) {
             d.hives().update(HivesCompanion{.name = QStringLiteral("A2")}, QStringLiteral("\"id\" = ?"),
                              {kHiveA});
         },
         QStringLiteral("hives"), QSet{kHiveA}},
        // Deleting a queen clears the links of other hives' queens to her.
        {"a queen's delete that reaches other queens",
         [](GardenDatabase& d) { d.queens().deleteWhere(QStringLiteral("\"id\" = 'q-a'")); },
         QStringLiteral("queens"), any},
        {"what a hive's delete removes of its records",
         [](GardenDatabase& d) { d.hives().deleteWhere(QStringLiteral("\"id\" = ?"), {kHiveB}); },
         kInspectionTable, any},
        {"a table without a change key",
         [](GardenDatabase& d) {
             d.kvCache().insert(KvCacheCompanion{.key = QStringLiteral("k"), .value = QStringLiteral("v")});
         },
         QStringLiteral("kv_cache"), any},
    };
    for (const auto& c : cases) {
        TempDatabase fresh;
        addTwoKeyedHives(fresh.db());
        ChangeRecorder recorder(fresh.db());
        c.write(fresh.db());
        const TableChanges heard = recorder.takeChanges();
        ASSERT_TRUE(heard.tables().contains(c.table)) << c.name;
        EXPECT_EQ(keysNamed(heard, c.table), c.keys) << c.name;
    }
}

TEST_F(KeyedNotices, ATransactionTellsTheKeysOfAllItsWritesOnceAndARolledBackSavepointNone) {
    ChangeRecorder recorder(db());
    db().transaction([&] {
        addInspection(db(), QStringLiteral("i-2"), kHiveA, at);
        try {
            db().transaction([&] {
                addInspection(db(), QStringLiteral("i-3"), kHiveB, at);
                throw std::runtime_error("undone");
            });
        } catch (const std::runtime_error&) {
        }
        db().hiveEvents().insert(HiveEventsCompanion{
            .id = QStringLiteral("e"), .hiveId = kHiveB, .eventType = HiveEventType::fed, .occurredAt = at});
    });
    const TableChanges heard = recorder.takeChanges();
    EXPECT_EQ(keysNamed(heard, kInspectionTable), QSet{kHiveA});
    EXPECT_EQ(keysNamed(heard, QStringLiteral("hive_events")), QSet{kHiveB});
}

TEST_F(KeyedNotices, ATransactionThatAlsoChangesAnyRowOfATableTellsEveryWatcherOfIt) {
    const auto insertA = [&] { addInspection(db(), QStringLiteral("i-2"), kHiveA, at); };
    const auto anyRow = [&] { db().customStatement("UPDATE hive_inspections SET notes = 'bulk'"); };
    for (const bool anyRowFirst : {true, false}) {
        ChangeRecorder recorder(db());
        db().transaction([&] {
            if (anyRowFirst)
                anyRow();
            insertA();
            if (!anyRowFirst)
                anyRow();
        });
        const TableChanges heard = recorder.takeChanges();
        EXPECT_TRUE(heard.tables().contains(kInspectionTable)) << anyRowFirst;
        EXPECT_EQ(keysNamed(heard, kInspectionTable), std::nullopt) << anyRowFirst;
        db().hiveInspections().deleteWhere(QStringLiteral("\"id\" = 'i-2'"));
        recorder.takeChanges();
    }
}

// ---- Streams ----

TEST_F(KeyedNotices, AStreamOfOneHiveRunsAgainForItsHiveAndForChangesThatNameNone) {
    const auto newestOf = [&](const QString& hive) {
        auto stream =
            db().watch<QString>(TableWatch({}, hive, {kInspectionTable}), [hive](GardenDatabase& d) {
                const auto rows = d.hiveInspections().select(QStringLiteral("\"hive_id\" = ?"), {hive},
                                                             QStringLiteral("\"inspected_at\" DESC"), 1);
                return rows.empty() ? QString() : rows.front().id;
            });
        stream->listen([](const QString&) {});
        return stream;
    };
    auto ofA = newestOf(kHiveA);
    auto ofB = newestOf(kHiveB);
    auto whole = db().watch<std::int64_t>({kInspectionTable},
                                          [](GardenDatabase& d) { return d.hiveInspections().count(); });
    whole->listen([](std::int64_t) {});
    processEvents();
    const int aRuns = ofA->runCount(), bRuns = ofB->runCount(), wholeRuns = whole->runCount();

    addInspection(db(), QStringLiteral("i-later"), kHiveA, at.addDays(1));
    processEvents();
    EXPECT_EQ(ofA->runCount(), aRuns + 1);
    EXPECT_EQ(ofA->value(), QStringLiteral("i-later"));
    EXPECT_EQ(ofB->runCount(), bRuns);
    EXPECT_EQ(whole->runCount(), wholeRuns + 1);

    db().customStatement("UPDATE hive_inspections SET notes = 'bulk'");
    processEvents();
    EXPECT_EQ(ofA->runCount(), aRuns + 2);
    EXPECT_EQ(ofB->runCount(), bRuns + 1);
    EXPECT_EQ(whole->runCount(), wholeRuns + 2);
}
