#include "data/db/data_thread.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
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

} // namespace vd
