/*
 * Follows a deleted row through sync: deleting stores its values as JSON in a tombstone, restoring
 * inserts them again and drops the tombstone, and a peer's tombstone is stored and applied in two
 * separate calls. The tests run on a temporary database with the clock at kNow, moved by setNow
 * where a stamped time matters. A tombstone names its row by a single text, which is split at
 * commas for tables with several key columns. The last tests cover the age limits for tombstones
 * and weather payloads, and the device id that marks where a tombstone came from.
 */
#include "data/core_test_rows.h"
#include "data/errors.h"
#include "data/repositories/device_identity_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/repositories/tombstone_row_key.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/sync_peers_table.h"
#include "data/tables/sync_state_table.h"
#include "support/captured_output.h"

#include <QUuid>
#include <nlohmann/json.hpp>

using namespace vd;
using vd::test::CapturedOutput;
using vd::test::CoreServicesTest;

namespace {

// The helpers write with plain SQL, so rows carry exactly the times a test gives them, and they
// create the parent row only when it is missing, so a test can call them repeatedly.
class TombstoneTest : public CoreServicesTest {
protected:
    // Never equals this device's own id, which is a random UUID, so tombstones under this name
    // count as foreign.
    static constexpr const char* kPeer = "peer-device";

    // By default the row was last edited ten minutes before kNow, so a deletion at kNow is the
    // later event.
    void addHiveEvent(const QString& id, std::int64_t updatedAt = kNow - 600) {
        if (!db().selectFirst(QStringLiteral("SELECT id FROM hives WHERE id = 'H'")))
            addHive(QStringLiteral("H"));
        db().execute(QStringLiteral("INSERT INTO hive_events (id, hive_id, event_type, occurred_at, notes, "
                                    "created_at, updated_at) "
                                    "VALUES (?, 'H', 'fed', ?, 'syrup 1:1', ?, ?)"),
                     {id, std::int64_t{kNow - 3600}, std::int64_t{kNow - 7200}, updatedAt});
    }
    // Ordered by rowid, so a test can address tombstones by index.
    std::vector<DeletedRow> tombstones() {
        return db().deletedRows().select({}, {}, QStringLiteral("rowid"));
    }
    void addPlanting(const QString& id, const SqlValue& updatedAt) {
        if (!db().selectFirst(QStringLiteral("SELECT id FROM varieties WHERE id = 'V'")))
            addVariety(QStringLiteral("V"), QStringLiteral("C"));
        db().execute(
            QStringLiteral("INSERT INTO plantings (id, variety_id, started_method, started_date, updated_at) "
                           "VALUES (?, 'V', 'directSow', ?, ?)"),
            {id, kNow, updatedAt});
    }
};

} // namespace

TEST_F(TombstoneTest, DeleteAndRestoreRoundTrip) {
    addHiveEvent(QStringLiteral("E1"));
    const auto before = db().hiveEvents().findById(QStringLiteral("E1"));
    ASSERT_TRUE(before);

    int runs = 0;
    // The counter grows each time the watched query runs. The baseline is read after the event
    // loop has handled the first run, so a later increase shows that the delete reported
    // hive_events as changed.
    auto stream = db().watch<std::int64_t>({QStringLiteral("hive_events")}, [&] {
        ++runs;
        return db().hiveEvents().count();
    });
    stream->listen([](const std::int64_t&) {});
    vd::test::processEvents();
    const int runsBefore = runs;

    ASSERT_TRUE(
        TombstoneRepository(db()).deleteAndRecord(QStringLiteral("hive_events"), QStringLiteral("E1")));
    EXPECT_FALSE(db().hiveEvents().findById(QStringLiteral("E1")));
    vd::test::processEvents();
    EXPECT_GT(runs, runsBefore) << "queries on hive_events re-run";

    const auto stones = tombstones();
    ASSERT_EQ(stones.size(), 1u);
    EXPECT_EQ(stones[0].entityTable, QStringLiteral("hive_events"));
    EXPECT_EQ(stones[0].deviceId, DeviceIdentityRepository(db()).currentId());
    EXPECT_EQ(stones[0].deletedAt.toSecsSinceEpoch(), kNow);
    const auto payload = nlohmann::ordered_json::parse(stones[0].payloadJson->toStdString());
    // ordered_json keeps the members in the order they were written, which the default json type
    // would replace by sorting on the name.
    EXPECT_EQ(payload.begin().key(), "id");
    EXPECT_EQ(payload["hive_id"], "H");
    EXPECT_EQ(payload["event_type"], "fed");
    EXPECT_EQ(payload["occurred_at"], kNow - 3600) << "times as unix seconds";
    // One member for each column of the table, so a restore has every value it needs.
    EXPECT_EQ(payload.size(), db().hiveEvents().columnInfos().size());

    // Moving the clock on lets the restamped updated_at be told from both the old value, kNow -
    // 600, and the deletion time, kNow.
    setNow(kNow + 30);
    ASSERT_TRUE(TombstoneRepository(db()).restore(stones[0]));
    auto after = db().hiveEvents().findById(QStringLiteral("E1"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->updatedAt.toSecsSinceEpoch(), kNow + 30) << "restore stamps updated_at";
    // Puts back the one field that is meant to differ, so the comparison covers all the others.
    after->updatedAt = before->updatedAt;
    EXPECT_EQ(*after, *before);
    EXPECT_TRUE(tombstones().empty());

    // Deleted again later: still one tombstone, refreshed.
    setNow(kNow + 90);
    ASSERT_TRUE(
        TombstoneRepository(db()).deleteAndRecord(QStringLiteral("hive_events"), QStringLiteral("E1")));
    ASSERT_EQ(tombstones().size(), 1u);
    EXPECT_EQ(tombstones()[0].deletedAt.toSecsSinceEpoch(), kNow + 90);
}

// A refusal is reported as false, not as an exception, and leaves neither a tombstone nor a
// changed row.
TEST_F(TombstoneTest, DeleteAndTombstoneRefusals) {
    EXPECT_FALSE(
        TombstoneRepository(db()).deleteAndRecord(QStringLiteral("hive_events"), QStringLiteral("missing")));
    EXPECT_FALSE(
        TombstoneRepository(db()).deleteAndRecord(QStringLiteral("sync_state"), QStringLiteral("singleton")));
    // SQL cannot bind a table name as a value. This one would close the quoted name and widen the
    // statement to the whole table, so it has to be turned down as a name.
    EXPECT_FALSE(TombstoneRepository(db()).deleteAndRecord(QStringLiteral("hive_events\" WHERE 1; --"),
                                                           QStringLiteral("x")));
    // The key of this table is planting_id and zone_id together, so a row id without a comma
    // cannot name one of its rows.
    EXPECT_FALSE(
        TombstoneRepository(db()).deleteAndRecord(QStringLiteral("planting_zones"), QStringLiteral("x")))
        << "no id column";
    EXPECT_TRUE(tombstones().empty());
    // The singleton row holds this device's id, so it has to outlive a request to delete it.
    EXPECT_EQ(countWhere(QStringLiteral("sync_state")), 1);
}

TEST_F(TombstoneTest, RestoreEdgeCases) {
    // Blobs come back byte for byte; members that are not columns are skipped; no updated_at stays as given.
    addHive(QStringLiteral("H"));
    // The bytes include a zero and 0xFF, which never occurs in UTF-8, so a detour through text
    // would damage them.
    db().execute(
        QStringLiteral("INSERT INTO photos (id, target_type, target_id, file_path, thumbnail_path, notes) "
                       "VALUES ('PH', 'hive', 'H', 'a.jpg', 'a_t.jpg', X'00FF10')"));
    ASSERT_TRUE(TombstoneRepository(db()).deleteAndRecord(QStringLiteral("photos"), QStringLiteral("PH")));
    auto stone = tombstones().at(0);
    auto payload = nlohmann::ordered_json::parse(stone.payloadJson->toStdString());
    // JSON has no binary type, so a blob is written as an array of byte values: 00, FF, 10 become
    // 0, 255, 16.
    EXPECT_EQ(payload["notes"], nlohmann::ordered_json::array({0, 255, 16}));
    // If restore took its column names from the payload, this member would make the insert fail.
    payload["not_a_column"] = 5;
    stone.payloadJson = QString::fromStdString(payload.dump());
    ASSERT_TRUE(TombstoneRepository(db()).restore(stone));
    EXPECT_EQ(scalar(QStringLiteral("SELECT hex(notes) FROM photos WHERE id = 'PH'")),
              SqlValue(QStringLiteral("00FF10")));
    // hex() gives the same digits for a text with the same bytes, so the storage type needs a
    // check of its own.
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(notes) FROM photos WHERE id = 'PH'")),
              SqlValue(QStringLiteral("blob")));

    // A row that is back already: the insert fails and the tombstone stays.
    addHiveEvent(QStringLiteral("E1"));
    ASSERT_TRUE(
        TombstoneRepository(db()).deleteAndRecord(QStringLiteral("hive_events"), QStringLiteral("E1")));
    const auto e1 = db().deletedRows().selectOne(QStringLiteral("row_id = 'E1'"));
    addHiveEvent(QStringLiteral("E1"));
    // Restore has two ways to fail: a conflict in the database throws, while a tombstone it cannot
    // use, as in the cases below, returns false. Callers have to handle both.
    EXPECT_THROW(TombstoneRepository(db()).restore(*e1), SqliteError);
    EXPECT_EQ(countWhere(QStringLiteral("deleted_rows"), QStringLiteral("row_id = 'E1'")), 1);

    // No payload, a system table, a table without id, a bad payload: false, nothing written.
    DeletedRow bare = *e1;
    bare.payloadJson = std::nullopt;
    EXPECT_FALSE(TombstoneRepository(db()).restore(bare));
    DeletedRow system = *e1;
    system.entityTable = QStringLiteral("sync_peers");
    // The payload parses and names device_id, a real column of sync_peers, so it is the table that
    // has to cause the refusal. The count below shows that no peer was added this way.
    system.payloadJson = QStringLiteral("{\"device_id\":\"evil\",\"paired_at\":1}");
    EXPECT_FALSE(TombstoneRepository(db()).restore(system));
    EXPECT_EQ(countWhere(QStringLiteral("sync_peers")), 0);
    DeletedRow noId = system;
    noId.entityTable = QStringLiteral("planting_zones");
    EXPECT_FALSE(TombstoneRepository(db()).restore(noId));
    DeletedRow broken = *e1;
    // By default nlohmann's parse throws on malformed text, and that exception must not reach the
    // caller of restore.
    broken.payloadJson = QStringLiteral("{not json");
    EXPECT_FALSE(TombstoneRepository(db()).restore(broken));
}

TEST_F(TombstoneTest, RecordTombstoneKeepsOnePerRowAcrossInstances) {
    // A second instance on the same database file. Both write a tombstone for the same table and
    // row id, so the later call has to update the stored one instead of adding another.
    auto other = temp().another();
    TombstoneRepository(db()).record(QStringLiteral("crops"), QStringLiteral("C1"),
                                     QStringLiteral("{\"id\":\"C1\"}"));
    setNow(kNow + 5);
    TombstoneRepository(*other).record(QStringLiteral("crops"), QStringLiteral("C1"));
    const auto stones = tombstones();
    ASSERT_EQ(stones.size(), 1u);
    EXPECT_EQ(stones[0].deletedAt.toSecsSinceEpoch(), kNow + 5);
    // Overwriting with nothing would make the row impossible to restore, because a tombstone
    // without a payload is refused.
    EXPECT_EQ(stones[0].payloadJson, QStringLiteral("{\"id\":\"C1\"}"))
        << "no payload given keeps the stored one";
}

TEST_F(TombstoneTest, IncomingTombstones) {
    const QString own = DeviceIdentityRepository(db()).currentId();
    const QString peer = QString::fromLatin1(kPeer);
    // Last edited ten minutes before the tombstone's time, so the row's age would not protect it.
    // Only the check on the device id keeps it.
    addHiveEvent(QStringLiteral("E1"));

    // This device's own tombstone coming back changes nothing.
    TombstoneRepository(db()).persistIncoming(at(kNow), QStringLiteral("hive_events"), own, std::nullopt,
                                              QStringLiteral("E1"));
    EXPECT_FALSE(
        TombstoneRepository(db()).apply(at(kNow), QStringLiteral("hive_events"), own, QStringLiteral("E1")));
    EXPECT_TRUE(tombstones().empty());
    EXPECT_EQ(countWhere(QStringLiteral("hive_events")), 1);

    // Stored as data even for a name outside the schema, but never applied.
    TombstoneRepository(db()).persistIncoming(at(kNow), QStringLiteral("no_such_table"), peer, std::nullopt,
                                              QStringLiteral("x"));
    // persistIncoming accepts any table name because it only stores data. The check against the
    // known tables belongs to apply, which would put the name into a delete.
    EXPECT_EQ(tombstones().size(), 1u);
    EXPECT_FALSE(TombstoneRepository(db()).apply(at(kNow), QStringLiteral("no_such_table"), peer,
                                                 QStringLiteral("x")));
    // "singleton" is the real id of the row in sync_state, so for that table a missing check would
    // show up as a deleted row in the count below.
    for (const char* system : {"sync_state", "sync_peers", "deleted_rows", "kv_cache", "export_logs"})
        EXPECT_FALSE(TombstoneRepository(db()).apply(at(kNow), QString::fromLatin1(system), peer,
                                                     QStringLiteral("singleton")))
            << system;
    EXPECT_EQ(countWhere(QStringLiteral("sync_state")), 1);
    EXPECT_FALSE(TombstoneRepository(db()).apply(at(kNow), QStringLiteral("reminder_suppressions"), peer,
                                                 QStringLiteral("k")))
        << "a synced table keyed otherwise than by id";

    // An older incoming tombstone keeps the stored time but takes its payload.
    TombstoneRepository(db()).persistIncoming(at(kNow), QStringLiteral("crops"), peer, std::nullopt,
                                              QStringLiteral("C9"));
    // The time and the payload are merged separately: (kNow, peer, no payload) and (kNow - 100,
    // third, payload) give (kNow, peer, payload). The device id stays with the later time. In this
    // call the payload comes before the row id, and both are text, so they are easily swapped.
    TombstoneRepository(db()).persistIncoming(at(kNow - 100), QStringLiteral("crops"),
                                              QStringLiteral("third"), QStringLiteral("{\"id\":\"C9\"}"),
                                              QStringLiteral("C9"));
    const auto c9 = db().deletedRows().selectOne(QStringLiteral("row_id = 'C9'"));
    EXPECT_EQ(c9->deletedAt.toSecsSinceEpoch(), kNow);
    EXPECT_EQ(c9->payloadJson, QStringLiteral("{\"id\":\"C9\"}"));
    EXPECT_EQ(c9->deviceId, peer);
}

TEST(TombstoneRowKeyTest, SplitsAtTheFirstCommasOnly) {
    struct Case {
        const char* rowId;
        int columns;
        std::optional<QStringList> values;
    };
    // For n columns the text is cut at the first n - 1 commas and the last value takes the rest,
    // so "p1,N, by the fence" with 2 columns gives "p1" and "N, by the fence". Hence only the last
    // key column may contain a comma. An empty last value is valid, but too few commas or zero
    // columns give no result.
    const Case cases[] = {
        {"E1", 1, QStringList{"E1"}},
        {"a,b", 1, QStringList{"a,b"}},
        {"p1,z1", 2, QStringList{"p1", "z1"}},
        {"p1,N, by the fence", 2, QStringList{"p1", "N, by the fence"}},
        {"p1,", 2, QStringList{"p1", ""}},
        {"p1", 2, std::nullopt},
        {"", 2, std::nullopt},
        {"x", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowId);
        EXPECT_EQ(TombstoneRowKey::split(QString::fromUtf8(c.rowId), c.columns), c.values);
        if (c.values && c.columns > 0) {
            // Joining has to return the row id character for character, because a tombstone finds
            // its row by that text.
            EXPECT_EQ(TombstoneRowKey::join(*c.values), QString::fromUtf8(c.rowId));
        }
    }
}

TEST_F(TombstoneTest, PeersTombstonesDeleteRowsOfKeyedTablesByTheirKey) {
    const QString peer = QString::fromLatin1(kPeer);
    addPlanting(QStringLiteral("P"), kNow - 600);
    addProperty(QStringLiteral("home"), kNow);
    addZone(QStringLiteral("Z1"), QStringLiteral("home"));
    addZone(QStringLiteral("Z2"), QStringLiteral("home"));
    db().execute(
        QStringLiteral("INSERT INTO planting_zones (planting_id, zone_id) VALUES ('P', 'Z1'), ('P', 'Z2')"));
    // The labels "N, by the fence" and "N" share their start. A key cut at the second comma would
    // delete row N and leave the intended one.
    db().execute(QStringLiteral("INSERT INTO planting_rows (planting_id, row_label, quantity) "
                                "VALUES ('P', 'N, by the fence', 2), ('P', 'N', 1), ('P', 'S', 3)"));
    db().execute(QStringLiteral("INSERT INTO recommendation_prefs (domain) VALUES ('care'), ('pests')"));

    struct Case {
        const char* table;
        const char* rowId;
        const char* remaining; // what is left of the table, in key order
    };
    const Case cases[] = {
        {"planting_zones", "P,Z2", "P,Z1"},
        {"planting_rows", "P,N, by the fence", "P,N;P,S"},
        {"recommendation_prefs", "care", "pests"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        EXPECT_TRUE(TombstoneRepository(db()).apply(at(kNow), table, peer, QString::fromUtf8(c.rowId)));
        // Builds the same comma-joined text as a row id, so the remaining rows can be compared
        // with the expected keys directly. Sorting by it makes the order fixed.
        const QString key = table == QStringLiteral("recommendation_prefs") ? QStringLiteral("domain")
                            : table == QStringLiteral("planting_rows")
                                ? QStringLiteral("planting_id || ',' || row_label")
                                : QStringLiteral("planting_id || ',' || zone_id");
        QStringList left;
        for (const auto& row : db().select(QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") +
                                           table + QStringLiteral(" ORDER BY 1")))
            left << std::get<QString>(row.at(0));
        EXPECT_EQ(left.join(u';'), QString::fromUtf8(c.remaining));
    }
}

TEST_F(TombstoneTest, AnUnknownTableOrKeyIsRefusedLoggedAndDeletesNothing) {
    const QString peer = QString::fromLatin1(kPeer);
    addPlanting(QStringLiteral("P"), kNow - 600);
    addProperty(QStringLiteral("home"), kNow);
    addZone(QStringLiteral("Z1"), QStringLiteral("home"));
    db().execute(QStringLiteral("INSERT INTO planting_zones (planting_id, zone_id) VALUES ('P', 'Z1')"));
    db().execute(
        QStringLiteral("INSERT INTO planting_rows (planting_id, row_label, quantity) VALUES ('P', 'N', 1)"));
    // Counts the parent and sync tables as well as the target tables, so a delete that lands in
    // the wrong table is noticed too.
    const auto counts = [&] {
        QStringList out;
        for (const char* t :
             {"plantings", "zones", "planting_zones", "planting_rows", "sync_state", "sync_peers"})
            out << QString::number(countWhere(QString::fromLatin1(t)));
        return out;
    };
    const QStringList before = counts();
    struct Case {
        const char* table;
        const char* rowId;
        const char* logged;
    };
    // The row id "P" gives one value for a key of two columns. Planting P does have a zone, so
    // matching on the first column alone would delete it.
    const Case cases[] = {
        {"planting_zones", "P", "the row id does not fit the table's key"},
        {"planting_rows", "PN", "the row id does not fit the table's key"},
        {"no_such_table", "P,Z1", "not a synced table"},
        {"sync_state", "singleton", "not a synced table"},
        {"planting_zones\" WHERE 1; --", "P,Z1", "not a synced table"},
        {"planting_rows", "P' OR 1=1; --,N", nullptr}, // bound as a value: fits the key, matches nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Created anew for each case, so a line logged by an earlier case cannot satisfy this one.
        CapturedOutput output;
        EXPECT_FALSE(TombstoneRepository(db()).apply(at(kNow), QString::fromUtf8(c.table), peer,
                                                     QString::fromUtf8(c.rowId)));
        // False from apply has two meanings: a refusal, which is logged with its reason, and a
        // valid key that matches no row, which stays silent. The last case splits into "P' OR 1=1;
        // --" and "N", and no planting has that id.
        if (c.logged) {
            EXPECT_TRUE(
                output.anyStartsWith(QStringLiteral("Tombstone refused (") + QString::fromUtf8(c.logged)))
                << output.text().toStdString();
        } else {
            EXPECT_TRUE(output.lines().isEmpty());
        }
        EXPECT_EQ(counts(), before);
    }
}

TEST_F(TombstoneTest, ASplitRowIsDeletedByItsKeyAndComesBackFromItsTombstone) {
    addPlanting(QStringLiteral("P"), kNow - 600);
    db().execute(QStringLiteral("INSERT INTO planting_rows (planting_id, row_label, quantity) "
                                "VALUES ('P', 'N, by the fence', 2), ('P', 'S', 3)"));
    // The planting id alone must not remove all of the planting's rows.
    EXPECT_FALSE(
        TombstoneRepository(db()).deleteAndRecord(QStringLiteral("planting_rows"), QStringLiteral("P")))
        << "not a key of the table";
    ASSERT_TRUE(TombstoneRepository(db()).deleteAndRecord(QStringLiteral("planting_rows"),
                                                          QStringLiteral("P,N, by the fence")));
    EXPECT_EQ(countWhere(QStringLiteral("planting_rows")), 1);
    const auto stone = db().deletedRows().selectOne(QStringLiteral("entity_table = 'planting_rows'"));
    ASSERT_TRUE(stone);
    // The tombstone keeps the joined key, comma in the label included, so the same text can name
    // the row on another device.
    EXPECT_EQ(stone->rowId, QStringLiteral("P,N, by the fence"));
    ASSERT_TRUE(TombstoneRepository(db()).restore(*stone));
    // Checking the quantity as well shows that the row came back with its values and not just its
    // key.
    EXPECT_EQ(countWhere(QStringLiteral("planting_rows"),
                         QStringLiteral("row_label = 'N, by the fence' AND quantity = 2")),
              1);
    EXPECT_TRUE(tombstones().empty());
}

// For a guarded table, apply deletes a row only if its last edit lies in an earlier second than
// the deletion. Within one second the order cannot be known, so the edit wins.
TEST_F(TombstoneTest, SameSecondGuard) {
    const QString peer = QString::fromLatin1(kPeer);
    const std::int64_t noon = kNow;
    struct Case {
        const char* name;
        SqlValue updatedAt;
        bool deleted;
    };
    const Case cases[] = {
        {"edited in the same second stays", noon, false},
        {"edited later stays", noon + 1, false},
        {"edited a second before goes", noon - 1, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own planting, PL0 to PL2, because the first two stay in the table.
        const QString id = QStringLiteral("PL%1").arg(n++);
        addPlanting(id, c.updatedAt);
        // Milliseconds of the deletion time are truncated.
        const QDateTime deletedAt = QDateTime::fromMSecsSinceEpoch(noon * 1000 + 999);
        EXPECT_EQ(TombstoneRepository(db()).apply(deletedAt, QStringLiteral("plantings"), peer, id),
                  c.deleted);
        EXPECT_EQ(countWhere(QStringLiteral("plantings"), QStringLiteral("id = ?"), {id}), c.deleted ? 0 : 1);
    }
    // A table outside the guarded list deletes whatever its times.
    addHive(QStringLiteral("H"));
    // Created 2000 seconds after the deletion time used below, and still deleted, because photos
    // are not compared by time.
    db().execute(QStringLiteral(
                     "INSERT INTO photos (id, target_type, target_id, file_path, thumbnail_path, created_at) "
                     "VALUES ('PH', 'hive', 'H', 'a', 'b', ?)"),
                 {noon + 1000});
    EXPECT_TRUE(TombstoneRepository(db()).apply(at(noon - 1000), QStringLiteral("photos"), peer,
                                                QStringLiteral("PH")));
    // The row went with the call before, so true from apply means that a row was really removed.
    EXPECT_FALSE(
        TombstoneRepository(db()).apply(at(noon), QStringLiteral("photos"), peer, QStringLiteral("PH")))
        << "already gone";
}

TEST_F(TombstoneTest, PurgeAndStripBoundaries) {
    const std::int64_t ninetyDays = 90 * 86400;
    const std::int64_t thirtyDays = 30 * 86400;
    const std::pair<const char*, std::int64_t> stones[] = {
        {"exactly", kNow - ninetyDays}, {"older", kNow - ninetyDays - 1}, {"newer", kNow - ninetyDays + 1}};
    // The limit itself is still kept: of ages 90 days, 90 days plus one second and 90 days less
    // one second, only the middle one is purged.
    for (const auto& [id, t] : stones)
        db().execute(
            QStringLiteral("INSERT INTO deleted_rows (id, entity_table, row_id, deleted_at, device_id) "
                           "VALUES (?, 'crops', ?, ?, 'd')"),
            {QString::fromLatin1(id), QString::fromLatin1(id), t});
    EXPECT_EQ(TombstoneRepository(db()).purgeExpired(), 1);
    EXPECT_EQ(countWhere(QStringLiteral("deleted_rows"), QStringLiteral("id = 'older'")), 0);
    EXPECT_EQ(countWhere(QStringLiteral("deleted_rows")), 2);

    const std::tuple<const char*, std::int64_t, const char*> samples[] = {
        {"exactly", kNow - thirtyDays, "{}"},
        {"older", kNow - thirtyDays - 1, "{}"},
        {"older-bare", kNow - thirtyDays - 5, nullptr},
        {"newer", kNow - thirtyDays + 1, "{}"}};
    for (const auto& [id, t, raw] : samples)
        db().execute(QStringLiteral("INSERT INTO weather_samples (id, sampled_at, raw_payload_json, temp_f) "
                                    "VALUES (?, ?, ?, 70)"),
                     {QString::fromLatin1(id), t, raw ? SqlValue(QString::fromLatin1(raw)) : SqlValue{}});
    // Returns the number of rows changed, not the number past the limit: "older" loses its
    // payload, while "older-bare" has none and is not counted. That is why two rows are NULL
    // afterwards.
    EXPECT_EQ(WeatherSampleRepository(db()).stripStalePayloads(), 1);
    EXPECT_EQ(countWhere(QStringLiteral("weather_samples"), QStringLiteral("raw_payload_json IS NULL")), 2);
    // Only the raw payload goes. The sample and its measured temperature stay.
    EXPECT_EQ(countWhere(QStringLiteral("weather_samples"), QStringLiteral("id = 'older' AND temp_f = 70")),
              1);
}

TEST_F(TombstoneTest, DeviceIdentityAndDuplicateHeal) {
    auto other = temp().another();
    const QString id = DeviceIdentityRepository(db()).currentId();
    EXPECT_EQ(QUuid::fromString(id).version(), QUuid::Random);
    EXPECT_EQ(DeviceIdentityRepository(*other).currentId(), id);

    EXPECT_FALSE(DeviceIdentityRepository(db()).healDuplicate()) << "no peer carries this id";
    db().execute(QStringLiteral("INSERT INTO sync_peers (device_id) VALUES ('someone-else')"));
    EXPECT_FALSE(DeviceIdentityRepository(db()).healDuplicate());

    // A peer with this device's own id is the conflict to heal: its tombstones would be taken for
    // this device's own and ignored.
    db().execute(QStringLiteral("INSERT INTO sync_peers (device_id) VALUES (?)"), {id});
    ASSERT_TRUE(DeviceIdentityRepository(db()).healDuplicate());
    const QString healed = DeviceIdentityRepository(db()).currentId();
    EXPECT_NE(healed, id);
    // This instance had already read the old id above, so a value remembered from then would fail
    // here.
    EXPECT_EQ(DeviceIdentityRepository(*other).currentId(), healed)
        << "every instance on the file uses the new id";
    EXPECT_EQ(
        std::get<QString>(scalar(QStringLiteral("SELECT device_id FROM sync_state WHERE id = 'singleton'"))),
        healed);
    // Healing clears the whole peer list, including "someone-else", whose id was never in
    // conflict.
    EXPECT_EQ(countWhere(QStringLiteral("sync_peers")), 0);

    // A missing identity row is created again.
    auto fresh = std::make_unique<GardenDatabase>(temp().folder() + QStringLiteral("/second.sqlite"));
    fresh->execute(QStringLiteral("DELETE FROM sync_state"));
    const QString created = DeviceIdentityRepository(*fresh).currentId();
    EXPECT_FALSE(created.isEmpty());
    // The new id is stored as well as returned. Otherwise a later call could give another one.
    EXPECT_EQ(fresh->syncState().findById(QStringLiteral("singleton"))->deviceId, created);
}
