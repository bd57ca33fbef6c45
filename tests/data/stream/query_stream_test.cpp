#include "data/stream/query_stream.h"

#include "data/db/garden_database.h"
#include "data/tables/all_tables.h"
#include "support/temp_database.h"

#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vd {
namespace {

using test::processEvents;
using test::TempDatabase;

// Holds the stream's runs on the data thread after they read, until the test lets them go: the
// test decides what happens while a run is under way.
struct RunGate {
    std::atomic<bool> holding{false};
    QSemaphore released;
    std::atomic<int> waiting{0};

    void passOnDataThread() {
        if (!holding || !DataThread::isCurrent())
            return;
        ++waiting;
        released.acquire();
    }
    // Waits (off the event loop) until a run is held.
    bool waitForHeldRun() {
        for (int i = 0; i < 2000 && waiting == 0; ++i)
            QThread::msleep(1);
        return waiting > 0;
    }
    void letGo() {
        holding = false;
        released.release(1000);
    }
};

std::int64_t countOf(GardenDatabase& db) {
    return db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM kv_cache"))->integer("n");
}

void addEntry(GardenDatabase& db, int i) {
    db.kvCache().insert(KvCacheCompanion{.key = QString::number(i), .value = QStringLiteral("v")});
}

// A row written before the stream is made, its change notice delivered before the stream listens.
void addEntryBefore(GardenDatabase& db, int i) {
    addEntry(db, i);
    processEvents();
}

class QueryStreamTest : public ::testing::Test {
protected:
    void TearDown() override {
        gate.letGo();
        DataThread::drain();
    }

    std::shared_ptr<QueryStream<std::int64_t>> countStream() {
        auto gateRef = &gate;
        return temp.db().watch<std::int64_t>(
            {QStringLiteral("kv_cache")},
            std::function<std::int64_t(GardenDatabase&)>([gateRef](GardenDatabase& own) {
                const auto n = countOf(own);
                gateRef->passOnDataThread();
                return n;
            }));
    }

    TempDatabase temp;
    RunGate gate;
};

TEST_F(QueryStreamTest, TheQueryRunsOnTheDataThreadAndTheResultLandsOnTheStreamsThread) {
    addEntryBefore(temp.db(), 1);
    std::atomic<bool> queryOnDataThread{false};
    auto stream = temp.db().watch<std::int64_t>(
        {QStringLiteral("kv_cache")},
        std::function<std::int64_t(GardenDatabase&)>([&queryOnDataThread](GardenDatabase& own) {
            queryOnDataThread = DataThread::isCurrent();
            return countOf(own);
        }));
    QThread* const ui = QThread::currentThread();
    std::vector<std::int64_t> heard;
    bool heardOnUi = false;
    int updates = 0;
    QObject::connect(stream.get(), &QueryStreamBase::updated, [&] { ++updates; });
    stream->listen([&](const std::int64_t& n) {
        heard.push_back(n);
        heardOnUi = QThread::currentThread() == ui;
    });
    EXPECT_TRUE(heard.empty()) << "listen never waits for the file";
    processEvents();
    EXPECT_EQ(heard, (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(heardOnUi);
    EXPECT_TRUE(queryOnDataThread);
    EXPECT_EQ(updates, 1);

    // A listener that comes once there is a value hears it at once, without a run.
    std::optional<std::int64_t> late;
    stream->listen([&](const std::int64_t& n) { late = n; });
    EXPECT_EQ(late, 1);
    EXPECT_EQ(stream->runCount(), 1);
}

TEST_F(QueryStreamTest, ListenersThatComeWhileTheFirstRunIsUnderWayHearItOnce) {
    addEntryBefore(temp.db(), 1);
    gate.holding = true;
    auto stream = countStream();
    std::vector<std::int64_t> first, second;
    stream->listen([&](const std::int64_t& n) { first.push_back(n); });
    ASSERT_TRUE(gate.waitForHeldRun());
    stream->listen([&](const std::int64_t& n) { second.push_back(n); });
    EXPECT_TRUE(stream->isRunning());
    gate.letGo();
    processEvents();
    EXPECT_EQ(first, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(second, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(stream->runCount(), 1) << "the second listener joined the run under way";
}

// Writes that land while a run is under way: that run's answer is already old, so one more run
// follows it, and only one, whatever the number of writes; the last answer is the newest.
TEST_F(QueryStreamTest, ABurstOfWritesDuringARunMakesOneMoreRunAndTheLastValueWins) {
    auto stream = countStream();
    std::vector<std::int64_t> heard;
    stream->listen([&](const std::int64_t& n) { heard.push_back(n); });
    processEvents();
    ASSERT_EQ(heard, (std::vector<std::int64_t>{0}));
    const int runsBefore = stream->runCount();

    gate.holding = true;
    addEntry(temp.db(), 0);
    QCoreApplication::processEvents(); // the change starts a run, which reads one row and waits
    ASSERT_TRUE(gate.waitForHeldRun());
    for (int i = 1; i < 30; ++i) {
        addEntry(temp.db(), i);
        QCoreApplication::processEvents(); // each change comes in a turn of its own
    }
    gate.letGo();
    processEvents();
    processEvents();

    EXPECT_EQ(stream->runCount(), runsBefore + 2);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 30);
    EXPECT_EQ(stream->value(), 30);
    EXPECT_LE(heard.size(), 3u);
}

TEST_F(QueryStreamTest, AnAnswerOlderThanOneAlreadyToldIsDropped) {
    addEntryBefore(temp.db(), 0);
    auto stream = countStream();
    std::vector<std::int64_t> heard;
    stream->listen([&](const std::int64_t& n) { heard.push_back(n); });
    processEvents();
    ASSERT_EQ(heard, (std::vector<std::int64_t>{1}));

    gate.holding = true;
    stream->refresh(); // reads one row, then waits
    ASSERT_TRUE(gate.waitForHeldRun());
    addEntry(temp.db(), 1);
    addEntry(temp.db(), 2);
    stream->refreshNow(); // on this thread: not held
    ASSERT_EQ(heard, (std::vector<std::int64_t>{1, 3}));
    gate.letGo();
    processEvents();
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_EQ(heard[i], 3) << "the held run's older answer reached the listeners after the newer one";
    EXPECT_EQ(stream->value(), 3);
}

TEST_F(QueryStreamTest, AStreamDestroyedWhileItsQueryRunsIsNeverReached) {
    addEntryBefore(temp.db(), 1);
    gate.holding = true;
    auto token = std::make_shared<int>(0);
    auto gateRef = &gate;
    auto stream = temp.db().watch<std::int64_t>(
        {QStringLiteral("kv_cache")},
        std::function<std::int64_t(GardenDatabase&)>([gateRef, token](GardenDatabase& own) {
            const auto n = countOf(own);
            gateRef->passOnDataThread();
            return n;
        }));
    auto heard = std::make_shared<int>(0);
    stream->listen([heard](const std::int64_t&) { ++*heard; }, [heard](std::exception_ptr) { ++*heard; });
    ASSERT_TRUE(gate.waitForHeldRun());
    stream.reset();
    gate.letGo();
    processEvents();
    processEvents();
    EXPECT_EQ(*heard, 0);
    EXPECT_EQ(token.use_count(), 1) << "the run let go of the query once it ended";
}

TEST_F(QueryStreamTest, AFailedRunTellsTheErrorListenersAndAFixedOneTheValue) {
    bool failing = true;
    auto stream = temp.db().watch<int>({QStringLiteral("kv_cache")}, std::function<int()>([&failing] {
                                           if (failing)
                                               throw std::runtime_error("file is locked");
                                           return 7;
                                       }));
    std::vector<QString> heard;
    int updates = 0;
    QObject::connect(stream.get(), &QueryStreamBase::updated, [&] { ++updates; });
    stream->listen([&](const int& v) { heard.push_back(QString::number(v)); },
                   [&](std::exception_ptr e) {
                       try {
                           std::rethrow_exception(e);
                       } catch (const std::exception& error) {
                           heard.push_back(QString::fromUtf8(error.what()));
                       }
                   });
    processEvents();
    EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("file is locked")}));
    EXPECT_TRUE(stream->error());
    EXPECT_EQ(updates, 1);
    failing = false;
    stream->refresh();
    processEvents();
    EXPECT_EQ(heard.back(), QStringLiteral("7"));
    EXPECT_FALSE(stream->error());
    EXPECT_EQ(updates, 2);
}

TEST_F(QueryStreamTest, AStreamNobodyListensToDoesNotRunOnChanges) {
    auto stream = countStream();
    addEntry(temp.db(), 1);
    processEvents();
    EXPECT_EQ(stream->runCount(), 0);
    EXPECT_FALSE(stream->value());
}

} // namespace
} // namespace vd
