// One GardenDatabase shared by several threads, as the UI's instance is shared with its worker
// tasks, and instances that close or go while others still use the file.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/repositories/apiary_repository.h"
#include "data/repositories/device_identity_repository.h"
#include "data/tables/apiaries_table.h"
#include "data/tables/kv_cache_table.h"
#include "support/temp_database.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>

using namespace vd;
using vd::test::processEvents;
using vd::test::TempDatabase;

namespace {

constexpr int kThreads = 6;

// Runs `work(i)` on kThreads threads that all start at the same moment.
template <class F> void onThreads(F&& work) {
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            work(i);
        });
    for (auto& t : threads)
        t.join();
}

KvCacheCompanion threadCacheEntry(const QString& key) {
    return KvCacheCompanion{.key = key, .value = QStringLiteral("v")};
}

} // namespace

TEST(GardenDatabaseThreads, EveryThreadGetsTheSameTableObjects) {
    TempDatabase t;
    for (int round = 0; round < 30; ++round) {
        GardenDatabase db(t.path());
        std::vector<const void*> cache(kThreads), listed(kThreads);
        onThreads([&](int i) {
            cache[i] = &db.kvCache();
            listed[i] = db.allTables()[63];
        });
        for (int i = 0; i < kThreads; ++i) {
            EXPECT_EQ(cache[i], &db.kvCache()) << "round " << round << ", thread " << i;
            EXPECT_EQ(listed[i], &db.kvCache()) << "round " << round << ", thread " << i;
        }
    }
}

TEST(GardenDatabaseThreads, SeveralThreadsWriteThroughOneInstanceAndOneFile) {
    TempDatabase t;
    GardenDatabase db(t.path());
    constexpr int kRows = 60;
    std::vector<QString> deviceIds(kThreads);
    onThreads([&](int i) {
        deviceIds[i] = DeviceIdentityRepository(db).currentId();
        for (int r = 0; r < kRows; ++r) {
            const QString key = QStringLiteral("t%1-%2").arg(i).arg(r);
            if (r % 3 == 0) {
                db.transaction([&] {
                    db.kvCache().insert(threadCacheEntry(key));
                    // Nothing of another thread lands inside this transaction.
                    EXPECT_EQ(db.kvCache().count(QStringLiteral("\"key\" = ?"), {key}), 1);
                });
            } else {
                db.kvCache().insert(threadCacheEntry(key));
            }
            EXPECT_GE(db.kvCache().count(), r + 1);
        }
    });
    EXPECT_EQ(db.kvCache().count(), kThreads * kRows);
    for (const auto& id : deviceIds)
        EXPECT_EQ(id, deviceIds.front());
    EXPECT_EQ(DeviceIdentityRepository(db).currentId(), deviceIds.front());
    EXPECT_EQ(db.connection()->transactionDepth(), 0);
}

TEST(GardenDatabaseThreads, AnInsertReturnsItsOwnRowId) {
    TempDatabase t;
    GardenDatabase db(t.path());
    constexpr int kRows = 300;
    std::atomic<int> wrong{0};
    onThreads([&](int i) {
        for (int r = 0; r < kRows; ++r) {
            const QString key = QStringLiteral("t%1-%2").arg(i).arg(r);
            const std::int64_t rowid = db.kvCache().insert(threadCacheEntry(key));
            const auto stored =
                db.selectFirst(QStringLiteral("SELECT rowid AS r FROM kv_cache WHERE key = ?"), {key});
            if (!stored || stored->integer(QStringLiteral("r")) != rowid)
                ++wrong;
        }
    });
    EXPECT_EQ(wrong.load(), 0);
}

// ---- Closing ----

TEST(GardenDatabaseClose, CloseInsideATransactionTakesEffectWhenItEnds) {
    for (const bool commit : {true, false}) {
        TempDatabase t;
        auto& db = t.db();
        db.kvCache().insert(threadCacheEntry(QStringLiteral("before")));
        const auto run = [&] {
            db.transaction([&] {
                db.kvCache().insert(threadCacheEntry(QStringLiteral("a")));
                db.close();
                // Still inside the transaction, on its connection.
                db.kvCache().insert(threadCacheEntry(QStringLiteral("b")));
                EXPECT_EQ(db.connection()->transactionDepth(), 1);
                if (!commit)
                    throw std::runtime_error("abort");
            });
        };
        if (commit)
            run();
        else
            EXPECT_THROW(run(), std::runtime_error);
        EXPECT_FALSE(db.isOpen()) << "closed once the transaction ended";
        auto other = t.another();
        EXPECT_EQ(other->kvCache().count(), commit ? 3 : 1) << (commit ? "committed" : "rolled back");
        EXPECT_EQ(other->connection()->transactionDepth(), 0);
        // The lock is free: another instance writes at once.
        other->kvCache().insert(threadCacheEntry(QStringLiteral("after")));
    }
}

TEST(GardenDatabaseClose, CloseFromAnotherThreadWaitsForTheTransaction) {
    TempDatabase t;
    auto& db = t.db();
    db.kvCache().insert(threadCacheEntry(QStringLiteral("open")));
    std::latch inside(2);
    std::atomic<bool> finished{false};
    std::thread writer([&] {
        db.transaction([&] {
            db.kvCache().insert(threadCacheEntry(QStringLiteral("a")));
            inside.arrive_and_wait();
            QThread::msleep(30); // gives the closing thread time to reach close()
            db.kvCache().insert(threadCacheEntry(QStringLiteral("b")));
            finished = true;
        });
    });
    inside.arrive_and_wait();
    db.close();
    EXPECT_TRUE(finished.load()) << "close() returned before the transaction ended";
    writer.join();
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(t.another()->kvCache().count(), 3);
}

TEST(GardenDatabaseClose, CommitOrRollbackWithoutATransactionIsRefused) {
    TempDatabase t;
    auto conn = t.db().connection();
    EXPECT_THROW(conn->commit(), SqliteError);
    EXPECT_THROW(conn->rollback(), SqliteError);
    EXPECT_EQ(conn->transactionDepth(), 0);
    // The lock was not released by the refused calls: a transaction still works.
    t.db().transaction([&] { t.db().kvCache().insert(threadCacheEntry(QStringLiteral("x"))); });
    EXPECT_EQ(t.another()->kvCache().count(), 1);
}

// ---- Streams outlive their database ----

TEST(GardenDatabaseStreams, AStreamOutlivesTheInstanceThatMadeIt) {
    TempDatabase t;
    auto writer = t.another();
    std::shared_ptr<QueryStream<std::vector<Apiary>>> yards;
    std::shared_ptr<QueryStream<std::int64_t>> count;
    {
        auto db = t.another();
        ApiaryRepository repo(*db);
        yards = repo.watch();
        count = db->watch<std::int64_t>({QStringLiteral("kv_cache")},
                                        [](GardenDatabase& own) { return own.kvCache().count(); });
        yards->listen([](const std::vector<Apiary>&) {});
        count->listen([](std::int64_t) {});
    }
    writer->apiaries().insert(ApiariesCompanion{.id = QStringLiteral("y"), .name = QStringLiteral("Home")});
    writer->kvCache().insert(threadCacheEntry(QStringLiteral("k")));
    processEvents();
    ASSERT_TRUE(yards->value().has_value());
    ASSERT_EQ(yards->value()->size(), 1u);
    EXPECT_EQ(yards->value()->front().name, QStringLiteral("Home"));
    EXPECT_EQ(count->value(), 1);
}
