#include "data/reminder_keys.h"
#include "data/repositories/tombstone_repository.h"
#include "data/repositories/tombstone_row_key.h"
#include "data/services/soil/soil_test_service.h"
#include "data/services/tasks/reminder_status_writes.h"
#include "data/tables/reminders_table.h"
#include "sync_devices_fixture.h"

#include <functional>

namespace vd::test {
namespace {

// A user's deletion on one installation stays a deletion on both, whichever side sends first and
// however old the other side's copy is.
class SyncDeletionsTest : public SyncDevicesTest {
protected:
    void SetUp() override {
        SyncDevicesTest::SetUp();
        plantGarden(a(), QStringLiteral("g"), 1, kNow - 500);
        apply(Device::b, collect(Device::a).delta);
        ASSERT_EQ(syncedContent(a()), syncedContent(b()));
        setNow(kNow);
    }

    // B sends everything it has (a pairing's first delta), then A answers with what changed.
    void tradeBothWays() {
        const SyncDelta fromB = collect(Device::b).delta;
        apply(Device::a, fromB);
        setNow(kNow + 5);
        apply(Device::b, collect(Device::a, at(kNow - 1)).delta);
    }

    std::int64_t rowsIn(GardenDatabase& db, const QString& table) {
        return std::get<std::int64_t>(scalarIn(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)));
    }
};

// The rule for every table sync carries: a deletion through the tombstone repository leaves a
// tombstone named by the row's key, and neither side brings the row back.
TEST_F(SyncDeletionsTest, EverySyncedTablesDeletedRowStaysDeletedOnBothSides) {
    struct Deleted {
        QString table;
        QString where;
        SqlValues binds;
    };
    std::vector<Deleted> deleted;
    // One user's many deletions; their references are checked once all are done.
    a().transaction([&] {
        a().execute(QStringLiteral("PRAGMA defer_foreign_keys = 1"));
        // Children first, so that no row goes by a cascade without its own tombstone. The profile is
        // one per installation, never deleted by a peer (and taken from it by one that has none).
        for (auto rule = std::rbegin(kSyncTableRules); rule != std::rend(kSyncTableRules); ++rule) {
            const QString table = QString::fromLatin1(rule->name.data(), qsizetype(rule->name.size()));
            if (table == QLatin1String("user_profile"))
                continue;
            SCOPED_TRACE(table.toStdString());
            const auto row = a().selectFirst(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
            ASSERT_TRUE(row);
            QStringList where;
            QStringList keys;
            SqlValues binds;
            for (std::size_t i = 0; i < rule->keyCount(); ++i) {
                const QString column =
                    QString::fromLatin1(rule->keys[i].data(), qsizetype(rule->keys[i].size()));
                where << u'"' + column + QStringLiteral("\" = ?");
                keys << row->text(column);
                binds.push_back(row->value(column));
            }
            const std::int64_t before = rowsIn(a(), table);
            EXPECT_EQ(TombstoneRepository(a()).deleteMatchingAndRecord(
                          table, where.join(QStringLiteral(" AND ")), binds),
                      1);
            EXPECT_EQ(rowsIn(a(), table), before - 1);
            EXPECT_TRUE(a().selectFirst(
                QStringLiteral("SELECT 1 FROM deleted_rows WHERE entity_table = ? AND row_id = ?"),
                {table, TombstoneRowKey::join(keys)}));
            deleted.push_back({table, where.join(QStringLiteral(" AND ")), binds});
        }
    });
    tradeBothWays();
    for (const Deleted& d : deleted) {
        const QString sql = QStringLiteral("SELECT 1 FROM \"%1\" WHERE %2").arg(d.table, d.where);
        EXPECT_FALSE(a().selectFirst(sql, d.binds)) << d.table.toStdString() << " came back";
        EXPECT_FALSE(b().selectFirst(sql, d.binds)) << d.table.toStdString() << " stayed on the peer";
    }
}

// The user's own deletions of links and mutes, each through the call its screen makes.
TEST_F(SyncDeletionsTest, RemovedTagsAndMutesStayRemovedAndCanBeMadeAgain) {
    const QString test = QStringLiteral("g-soil_tests-id-0");
    const QString plot = QStringLiteral("g-zones-id-0");
    const QString planting = QStringLiteral("g-plantings-id-0");
    const auto reminder = [](GardenDatabase& db) {
        db.execute(
            QStringLiteral("UPDATE reminders SET notes = '[water:bed]', status = 'pending' WHERE id = ?"),
            {QStringLiteral("g-reminders-id-0")});
        return *db.reminders().selectOne(QStringLiteral("\"id\" = ?"), {QStringLiteral("g-reminders-id-0")});
    };
    const QString muteKey = mutedSuppressionKey(QStringLiteral("water:bed"));
    struct Case {
        const char* name;
        QString table;
        QString column;
        QString value;
        std::function<void(GardenDatabase&)> prepare;
        std::function<void(GardenDatabase&)> remove;
        std::function<void(GardenDatabase&)> makeAgain;
    } cases[] = {
        {"a soil test's plot tag", QStringLiteral("soil_test_zones"), QStringLiteral("soil_test_id"), test,
         [](GardenDatabase&) {}, [&](GardenDatabase& db) { SoilTestService(db).setPlotTags(test, {}); },
         [&](GardenDatabase& db) { SoilTestService(db).setPlotTags(test, {plot}); }},
        {"a soil test's planting tag", QStringLiteral("soil_test_plantings"), QStringLiteral("soil_test_id"),
         test, [](GardenDatabase&) {},
         [&](GardenDatabase& db) { SoilTestService(db).untagPlanting(test, planting); },
         [&](GardenDatabase& db) { SoilTestService(db).setPlantingTags(test, {planting}); }},
        {"a reminder's mute", QStringLiteral("reminder_suppressions"), QStringLiteral("dedupe_key"), muteKey,
         [&](GardenDatabase& db) { muteReminder(db, reminder(db), Clock::now()); },
         [&](GardenDatabase& db) { unmuteReminderKey(db, muteKey); },
         [&](GardenDatabase& db) { muteReminder(db, reminder(db), Clock::now()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto count = [&](GardenDatabase& db) {
            return std::get<std::int64_t>(
                scalarIn(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = '%3'")
                                 .arg(c.table, c.column, c.value)));
        };
        setNow(kNow);
        c.prepare(a());
        apply(Device::b, collect(Device::a).delta);
        ASSERT_EQ(count(b()), 1);
        setNow(kNow + 2);
        c.remove(a());
        ASSERT_EQ(count(a()), 0);
        tradeBothWays();
        EXPECT_EQ(count(a()), 0) << "the peer brought it back";
        EXPECT_EQ(count(b()), 0) << "the peer kept it";
        setNow(kNow + 10);
        c.makeAgain(a());
        ASSERT_EQ(count(a()), 1);
        setNow(kNow + 20);
        apply(Device::b, collect(Device::a).delta);
        EXPECT_EQ(count(b()), 1) << "made again, it travels again";
    }
}

} // namespace
} // namespace vd::test
