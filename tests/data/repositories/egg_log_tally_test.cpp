/*
 * Compares egg sums from EggLogTally with sums taken straight from the egg_logs table, in a
 * temporary database that belongs to one test. SetUp fills it and expectEverySum puts both sums
 * side by side for a set of start times. The tests call that again after writes through the shared
 * connection, inside a transaction, after its rollback and after a write through a second SQLite
 * connection. The writes build on one another, so their order matters.
 */
#include "data/repositories/egg_log_tally.h"

#include "data/db/garden_database.h"
#include "support/plant_rows.h"
#include "support/temp_database.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd {
namespace {

using namespace vd::test;

// A slot is a power of two seconds long, so shifting right and then left by kSlotShift rounds a
// time down to the first second of its slot.
constexpr std::int64_t kEggSlot = std::int64_t{1} << EggLogTally::kSlotShift;
constexpr std::int64_t kEggStart = 1'800'000'000;
constexpr std::int64_t kEggDay = 86'400;

// Logs of three flocks (two at one place, one at none) over some months, stash finds among them,
// several to a slot, some on the first second of a slot, some before 1970.
class EggLogTallyTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        for (const char* flock : {"a", "b", "c"})
            db().execute(QStringLiteral("INSERT INTO flocks (id, name, property_id) VALUES (?, ?, ?)"),
                         {QString::fromLatin1(flock), QString::fromLatin1(flock),
                          *flock == 'c' ? SqlValue{} : SqlValue(QStringLiteral("home"))});
        db().transaction([&] {
            // Most logs lie half a day apart: i = 251 is 43'200 s after kEggStart, as the product
            // is taken before the halving. The 22 where i is a multiple of 23 fall on slot starts
            // instead: 46 / 23 = 2 puts e46 two slots after the start of kEggStart's own.
            for (int i = 0; i < 500; ++i)
                add(QStringLiteral("e%1").arg(i),
                    i % 3 == 0   ? "a"
                    : i % 3 == 1 ? "b"
                                 : "c",
                    i % 23 == 0 ? (kEggStart >> EggLogTally::kSlotShift << EggLogTally::kSlotShift) +
                                      (i / 23) * kEggSlot
                                : kEggStart + (i - 250) * kEggDay / 2,
                    1 + i % 7, i % 11 == 0);
            add(QStringLiteral("old"), "a", -kEggDay * 3, 4, false);
        });
    }
    GardenDatabase& db() { return temp.db(); }

    void add(const QString& id, const char* flock, std::int64_t day, int count, bool stash) {
        db().execute(
            QStringLiteral("INSERT INTO egg_logs (id, flock_id, logged_for_date, count, is_stash_find) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {id, QString::fromLatin1(flock), day, std::int64_t{count}, std::int64_t{stash ? 1 : 0}});
    }

    // The flocks of one place and of none, and every flock.
    static SqlFilter ofHome() {
        return {QStringLiteral("flock_id IN (SELECT id FROM flocks WHERE property_id = ? OR property_id IS "
                               "NULL)"),
                {QStringLiteral("home")}};
    }
    static SqlFilter ofEvery() { return {QStringLiteral("1"), {}}; }

    // The same sum by the shortest means: every log looked at.
    std::int64_t walked(const SqlFilter& flocks, std::int64_t from) {
        // The filter's text comes after the placeholder for the start time, so its binds have to
        // follow from.
        SqlValues binds{from};
        binds.insert(binds.end(), flocks.binds.begin(), flocks.binds.end());
        // SUM over no rows is NULL, which COALESCE turns into 0. An aggregate without GROUP BY
        // gives one row even then, so there is a row to read.
        return db()
            .selectFirst(QStringLiteral("SELECT COALESCE(SUM(count), 0) AS n FROM egg_logs WHERE "
                                        "logged_for_date >= ? AND ") +
                             flocks.sql,
                         binds)
            ->integer(QStringLiteral("n"));
    }

    // Every start of a stretch that matters: before everything, slot edges and their neighbours,
    // the middle of slots, after everything.
    void expectEverySum(const char* when) {
        const std::int64_t edge = kEggStart >> EggLogTally::kSlotShift << EggLogTally::kSlotShift;
        for (const std::int64_t from :
             {std::int64_t{-kEggDay * 10}, std::int64_t{0}, edge - 1, edge, edge + 1, edge + kEggSlot / 2,
              edge + 3 * kEggSlot, kEggStart - 100 * kEggDay, kEggStart + 200 * kEggDay}) {
            EggLogTally tally(db());
            EXPECT_EQ(tally.since(ofHome(), from), walked(ofHome(), from)) << when << " from " << from;
            EXPECT_EQ(tally.since(ofEvery(), from), walked(ofEvery(), from)) << when << " from " << from;
        }
    }

    TempDatabase temp;
};

TEST_F(EggLogTallyTest, EverySumMatchesTheLogsAfterEveryKindOfWrite) {
    // The 500 counts run through 1 to 7 and make 1'994, and the old log's 4 makes 1'998. This
    // keeps the comparisons below from agreeing over an empty table.
    ASSERT_GT(walked(ofEvery(), -kEggDay * 10), 1000);
    expectEverySum("as logged");
    // e46 moves from edge + 2 slots to edge + 4, so the sum from edge + 3 slots gains it.
    // Replacing e7 turns a count of 1 in flock b into a count of 3 in flock a, so the old row has
    // to leave the sums as the new one enters.
    const struct {
        const char* name;
        QString sql;
    } writes[] = {
        {"added", QStringLiteral("INSERT INTO egg_logs (id, flock_id, logged_for_date, count) VALUES "
                                 "('new', 'b', %1, 12)")
                      .arg(kEggStart)},
        {"a count corrected", QStringLiteral("UPDATE egg_logs SET count = 30 WHERE id IN ('e1', 'e23')")},
        {"moved to another day",
         QStringLiteral(
             "UPDATE egg_logs SET logged_for_date = logged_for_date + %1 WHERE id IN ('e2', 'e46')")
             .arg(kEggSlot * 2)},
        {"moved to another flock",
         QStringLiteral("UPDATE egg_logs SET flock_id = 'c' WHERE id IN ('e3', 'e4')")},
        {"notes only", QStringLiteral("UPDATE egg_logs SET notes = 'Double yolk' WHERE id = 'e5'")},
        {"deleted", QStringLiteral("DELETE FROM egg_logs WHERE id IN ('e6', 'e69', 'old')")},
        {"replaced", QStringLiteral("INSERT OR REPLACE INTO egg_logs (id, flock_id, logged_for_date, count) "
                                    "VALUES ('e7', 'a', %1, 3)")
                         .arg(kEggStart - 40 * kEggDay)},
        {"a flock removed with its logs", QStringLiteral("DELETE FROM flocks WHERE id = 'b'")},
    };
    for (const auto& w : writes) {
        db().execute(w.sql);
        expectEverySum(w.name);
    }
    try {
        db().transaction([&] {
            db().execute(QStringLiteral("DELETE FROM egg_logs WHERE flock_id = 'a'"));
            expectEverySum("inside a transaction");
            // The exception is what rolls the transaction back; the sums just taken from
            // uncommitted rows must not outlive it.
            throw std::runtime_error("undo");
        });
    } catch (const std::runtime_error&) {
    }
    expectEverySum("rolled back");
}

TEST_F(EggLogTallyTest, AnotherProgramsWriteIsSummedAgain) {
    expectEverySum("before");
    sqlite3* other = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(temp.path()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    // The timeout lets the write wait up to 5 s for a lock. It adds 1 to each of the 501 logs, so
    // the sum of them all goes from 1'998 to 2'499 without db() having run the write.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA busy_timeout = 5000; UPDATE egg_logs SET count = count + 1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close_v2(other);
    expectEverySum("after");
}

} // namespace
} // namespace vd
