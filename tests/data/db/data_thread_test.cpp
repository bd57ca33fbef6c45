#include "data/db/data_thread.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vd {

TEST(DataThreadTest, CallsRunOneAtATimeInTheOrderTheyWereMadeOffTheCallersThread) {
    std::mutex lock;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> onCaller{false};
    QThread* const caller = QThread::currentThread();
    for (int i = 0; i < 50; ++i) {
        DataThread::run([&, i] {
            if (running.fetch_add(1) > 0)
                overlapped = true;
            if (QThread::currentThread() == caller || !DataThread::isCurrent())
                onCaller = true;
            if (i % 10 == 0)
                QThread::msleep(2);
            {
                std::lock_guard guard(lock);
                order.push_back(i);
            }
            running.fetch_sub(1);
        });
    }
    DataThread::drain();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(onCaller);
    EXPECT_FALSE(DataThread::isCurrent());
}

TEST(DataThreadTest, DrainWaitsForWorkQueuedBeforeItAndReturnsAtOnceOnTheDataThread) {
    std::atomic<bool> slowDone{false};
    DataThread::run([&] {
        QThread::msleep(30);
        slowDone = true;
    });
    DataThread::drain();
    EXPECT_TRUE(slowDone);
    // A drain from inside a data call would wait for itself.
    QFuture<bool> inner = DataThread::run([] {
        DataThread::drain();
        return true;
    });
    DataThread::drain();
    EXPECT_TRUE(inner.isFinished());
}

TEST(DataThreadTest, WaitingForAResultRunsNothingOnTheWaitingThreadOrAheadOfTheQueue) {
    // A slow call holds the thread while two more queue behind it; waiting for the last one must
    // not take it over on this thread ahead of the second.
    std::mutex lock;
    std::vector<int> order;
    const auto note = [&](int i) {
        std::lock_guard guard(lock);
        order.push_back(i);
    };
    DataThread::run([&] {
        QThread::msleep(30);
        note(1);
    });
    DataThread::run([&] { note(2); });
    QFuture<bool> last = DataThread::run([&] {
        note(3);
        return DataThread::isCurrent();
    });
    EXPECT_TRUE(last.result()) << "the last call ran off the data thread";
    ASSERT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(DataThreadTest, AnErrorReachesTheFutureAsQtConcurrentHandsItOn) {
    QFuture<int> failed = DataThread::run([]() -> int { throw std::runtime_error("no file"); });
    try {
        (void)failed.result();
        ADD_FAILURE() << "a value came back";
    } catch (const QUnhandledException& wrapped) {
        ASSERT_TRUE(wrapped.exception());
        EXPECT_THROW(std::rethrow_exception(wrapped.exception()), std::runtime_error);
    }
}

TEST(DataThreadTest, ACallAskedForOnTheDataThreadRunsAtOnceAndAWaitedCallRethrowsAsThrown) {
    QFuture<int> outer = DataThread::run([] {
        // Queued behind the caller, this wait would never end.
        QFuture<int> inner = DataThread::run([] { return 7; });
        return inner.result() + DataThread::call([] { return 1; });
    });
    EXPECT_EQ(outer.result(), 8);
    // A worker's statement waited for: its error as the statement threw it, not wrapped.
    EXPECT_THROW(DataThread::call([]() -> int { throw std::invalid_argument("no such row"); }),
                 std::invalid_argument);
}

// A worker queues reads without waiting for each and works meanwhile: they run in order on the
// data thread, a wait rethrows a read's error as thrown, and leaving the scope early waits for
// every read still queued (they write the scope's locals). Off a worker they run at once.
TEST(DataThreadTest, QueuedTouchesRunInOrderRethrowWhenWaitedForAndAreWaitedForOnLeaving) {
    std::thread worker([] {
        const DataThread::Awaiting awaiting;
        std::vector<int> order;
        std::atomic<bool> slowDone{false};
        try {
            QFuture<void> failing = DataThread::touchQueued([&] {
                order.push_back(1);
                throw std::invalid_argument("no such row");
            });
            QFuture<void> slow = DataThread::touchQueued([&] {
                QThread::msleep(30);
                order.push_back(2);
                slowDone = DataThread::isCurrent();
            });
            const QueuedTouches wait{failing, slow};
            failing.waitForFinished();
            ADD_FAILURE() << "the error was not rethrown";
        } catch (const std::invalid_argument&) {
            EXPECT_TRUE(slowDone) << "the scope was left before the queued read ran";
        }
        EXPECT_EQ(order, (std::vector<int>{1, 2}));
    });
    worker.join();
    bool ran = false;
    const QFuture<void> here = DataThread::touchQueued([&] { ran = !DataThread::isCurrent(); });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(here.isFinished());
}

} // namespace vd
