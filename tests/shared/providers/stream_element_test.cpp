#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/tables/all_tables.h"
#include "shared/providers/providers.h"
#include "support/temp_database.h"
#include "support/wait_until.h"

#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd {
namespace {

// Another program's write transaction on the file: until it ends, no reader gets in.
class ForeignWriteLock {
public:
    explicit ForeignWriteLock(const QString& path) {
        sqlite3_open(path.toUtf8().constData(), &m_db);
        m_held = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ForeignWriteLock() {
        release();
        sqlite3_close(m_db);
    }
    bool held() const { return m_held; }
    void release() {
        if (m_held)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        m_held = false;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
};

// The busy time-out of files opened while it lives.
class StreamBusyTimeout {
public:
    explicit StreamBusyTimeout(int ms) { Connection::setBusyTimeoutMs(ms); }
    ~StreamBusyTimeout() { Connection::setBusyTimeoutMs(m_saved); }

private:
    int m_saved = Connection::busyTimeoutMs();
};

// Counts the turns of a UI-thread timer: it only fires while the UI thread is free.
class UiHeartbeat {
public:
    UiHeartbeat() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_beats; });
        m_timer.start(10);
    }
    int beats() const { return m_beats; }

private:
    QTimer m_timer;
    int m_beats = 0;
};

std::shared_ptr<QueryStream<std::int64_t>> entryCount(const QString& path) {
    auto db = std::make_shared<GardenDatabase>(path);
    return db->watch<std::int64_t>({QStringLiteral("kv_cache")}, [db] { return db->kvCache().count(); });
}

void addCacheEntry(GardenDatabase& db, const QString& key) {
    db.kvCache().insert(KvCacheCompanion{.key = key, .value = QStringLiteral("v")});
}

// The file is held by another program when the window asks for a list. The window stays free
// (its timer keeps firing), shows loading, and gets the rows once the other program lets go; or,
// when it holds on past the busy time-out, the failure.
TEST(StreamProviders, AQueryWaitingOnALockedFileLeavesTheUiThreadFree) {
    struct Case {
        const char* name;
        int busyTimeoutMs;
        bool releasedInTime;
    };
    for (const Case c : {Case{"released in time", 5000, true}, Case{"held past the time-out", 300, false}}) {
        SCOPED_TRACE(c.name);
        const StreamBusyTimeout timeout(c.busyTimeoutMs);
        test::TempDatabase temp;
        addCacheEntry(temp.db(), QStringLiteral("a")); // opens the file before it is locked
        ForeignWriteLock lock(temp.path());
        ASSERT_TRUE(lock.held());

        const QString path = temp.path();
        StreamProvider<std::int64_t> entries(QStringLiteral("entries"),
                                             [path](Ref&) { return entryCount(path); });
        ProviderContainer container;
        std::vector<AsyncValue<std::int64_t>> states;
        UiHeartbeat heartbeat;
        auto subscription = container.listen(
            entries, [&](const AsyncValue<std::int64_t>& v) { states.push_back(v); }, true);
        // Had listening waited for the file, it would have come back with the busy failure.
        ASSERT_FALSE(states.empty());
        EXPECT_TRUE(states.back().isLoading()) << "listening waited for the file";

        // While the lock holds, the UI thread keeps turning and the provider keeps loading.
        test::waitUntil([] { return false; }, 250);
        EXPECT_GE(heartbeat.beats(), 5);
        EXPECT_TRUE(container.readAsync(entries).isLoading());

        if (c.releasedInTime) {
            lock.release();
            ASSERT_TRUE(test::waitUntil([&] { return container.readAsync(entries).hasValue(); }, 5000));
            EXPECT_EQ(container.readAsync(entries).value(), 1);
            EXPECT_FALSE(container.readAsync(entries).hasError());
        } else {
            const int beatsBefore = heartbeat.beats();
            ASSERT_TRUE(test::waitUntil([&] { return container.readAsync(entries).hasError(); }, 5000));
            EXPECT_GT(heartbeat.beats(), beatsBefore) << "the timer stood still while the query waited";
            EXPECT_FALSE(container.readAsync(entries).hasValue());
            lock.release();
        }
        subscription.reset();
        DataThread::drain();
    }
}

// A refresh shows loading with the value it had until the new one lands.
TEST(StreamProviders, ARefreshKeepsThePreviousValueWhileTheQueryRuns) {
    test::TempDatabase temp;
    addCacheEntry(temp.db(), QStringLiteral("a"));
    const QString path = temp.path();
    StreamProvider<std::int64_t> entries(QStringLiteral("entries"),
                                         [path](Ref&) { return entryCount(path); });
    ProviderContainer container;
    std::vector<AsyncValue<std::int64_t>> states;
    auto subscription = container.listen(
        entries, [&](const AsyncValue<std::int64_t>& v) { states.push_back(v); }, true);
    test::drainData();
    ASSERT_EQ(container.readAsync(entries).value(), 1);

    addCacheEntry(temp.db(), QStringLiteral("b"));
    states.clear();
    container.refresh(entries);
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(states.front().isLoading());
    EXPECT_TRUE(states.front().isRefreshing());
    ASSERT_TRUE(states.front().hasValue());
    EXPECT_EQ(states.front().value(), 1);
    test::drainData();
    EXPECT_EQ(container.readAsync(entries).value(), 2);
    EXPECT_FALSE(container.readAsync(entries).isLoading());
}

// Writes in quick turns, each a change: the provider re-runs far fewer times than there were
// writes, and ends on the last count.
TEST(StreamProviders, ABurstOfWritesEndsOnTheLastValue) {
    test::TempDatabase temp;
    const QString path = temp.path();
    auto runs = std::make_shared<std::atomic<int>>(0);
    StreamProvider<std::int64_t> entries(QStringLiteral("entries"), [path, runs](Ref&) {
        auto db = std::make_shared<GardenDatabase>(path);
        return db->watch<std::int64_t>({QStringLiteral("kv_cache")}, [db, runs] {
            ++*runs;
            QThread::msleep(20); // long enough for several writes to come while it runs
            return db->kvCache().count();
        });
    });
    ProviderContainer container;
    auto subscription = container.listen(
        entries, [](const AsyncValue<std::int64_t>&) {}, true);
    test::drainData();
    ASSERT_EQ(container.readAsync(entries).value(), 0);
    const int before = *runs;
    constexpr int kWrites = 40;
    for (int i = 0; i < kWrites; ++i) {
        addCacheEntry(temp.db(), QString::number(i));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return container.readAsync(entries).hasValue() && container.readAsync(entries).value() == kWrites;
        },
        5000));
    test::drainData();
    EXPECT_EQ(container.readAsync(entries).value(), kWrites);
    EXPECT_LT(*runs - before, kWrites / 2);
}

// The screen that watched the list closes while its query waits for the file: nothing of it is
// reached when the query ends.
TEST(StreamProviders, AProviderDisposedWhileItsQueryRunsIsNeverReached) {
    test::TempDatabase temp;
    addCacheEntry(temp.db(), QStringLiteral("a"));
    const QString path = temp.path();
    auto held = std::make_shared<QSemaphore>();
    auto started = std::make_shared<QSemaphore>();
    StreamProvider<std::int64_t> entries(
        QStringLiteral("entries"),
        [path, held, started](Ref&) {
            auto db = std::make_shared<GardenDatabase>(path);
            return db->watch<std::int64_t>({QStringLiteral("kv_cache")}, [db, held, started] {
                started->release();
                held->acquire();
                return db->kvCache().count();
            });
        },
        Lifetime::autoDispose);
    int heard = 0;
    {
        auto container = std::make_unique<ProviderContainer>();
        auto subscription = container->listen(entries, [&](const AsyncValue<std::int64_t>& v) {
            if (!v.isLoading())
                ++heard;
        });
        ASSERT_TRUE(started->tryAcquire(1, 5000));
        subscription.reset();
        container.reset();
    }
    held->release();
    test::drainData();
    EXPECT_EQ(heard, 0);
}

} // namespace
} // namespace vd
