#include "data/services/scheduler/periodic_cycle_runner.h"

#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <thread>

namespace vd {
namespace {

// A cycle that holds until the test lets it go.
struct GatedCycle {
    std::atomic<int> runs{0};
    std::atomic<bool> release{false};
    std::atomic<bool> fail{false};
    std::latch started{1};
    void operator()() {
        if (runs.fetch_add(1) == 0)
            started.count_down();
        while (!release.load())
            QThread::msleep(1);
        if (fail.load())
            throw std::runtime_error("unguarded step failed");
    }
};

TEST(PeriodicCycleRunner, ACycleAskedForWhileOneRunsJoinsIt) {
    GatedCycle gate;
    PeriodicCycleRunner runner([&] { gate(); });
    QFuture<bool> first = runner.runNow();
    gate.started.wait();
    EXPECT_TRUE(runner.isRunning());

    QFuture<bool> joined = runner.runNow();
    // A timer start on a worker thread is skipped, not run alongside.
    auto timer = QtConcurrent::run([&] { return runner.runHereUnlessRunning(); });
    timer.waitForFinished();
    EXPECT_EQ(timer.result(), std::nullopt);

    gate.release = true;
    first.waitForFinished();
    joined.waitForFinished();
    EXPECT_TRUE(first.result());
    EXPECT_TRUE(joined.result());
    EXPECT_EQ(gate.runs.load(), 1);
    EXPECT_FALSE(runner.isRunning());

    // Once it is over, the next request starts a new cycle.
    EXPECT_EQ(runner.runHereUnlessRunning(), std::optional<bool>(true));
    EXPECT_EQ(gate.runs.load(), 2);
}

TEST(PeriodicCycleRunner, AFailedCycleReportsFalseAndTheNextOneRuns) {
    GatedCycle gate;
    gate.release = true;
    gate.fail = true;
    PeriodicCycleRunner runner([&] { gate(); });
    QFuture<bool> run = runner.runNow();
    run.waitForFinished();
    EXPECT_FALSE(run.result());
    gate.fail = false;
    EXPECT_EQ(runner.runHereUnlessRunning(), std::optional<bool>(true));
}

// Qt's painting splits a large fill over its global pool and waits for the parts, on the UI
// thread in the program. A cycle waits minutes on outside services, so it never holds one of the
// pool's threads: on a one-core machine the pool has one, and the window would stop painting.
TEST(PeriodicCycleRunner, PaintingGoesOnWhileACycleWaitsOnAOneCoreMachine) {
    QThreadPool* global = QThreadPool::globalInstance();
    const int threads = global->maxThreadCount();
    global->setMaxThreadCount(1);
    const auto restore = qScopeGuard([global, threads] { global->setMaxThreadCount(threads); });
    GatedCycle gate;
    std::atomic<bool> onGlobalPool{false};
    PeriodicCycleRunner runner([&] {
        onGlobalPool = global->contains(QThread::currentThread());
        gate();
    });
    QFuture<bool> run = runner.runNow();
    gate.started.wait();
    EXPECT_FALSE(onGlobalPool.load()) << "the cycle runs on Qt's global pool";

    std::atomic<bool> painted{false};
    std::thread painter([&] {
        QImage window(1280, 800, QImage::Format_ARGB32_Premultiplied);
        QPainter paint(&window);
        // Translucent, so the fill is blended span by span, the part Qt splits over the pool.
        paint.fillRect(window.rect(), QColor(0x4F, 0x7C, 0x3F, 0x80));
        painted = true;
    });
    // Generous for a busy machine; a fill that waits for the cycle never ends before the release.
    for (int i = 0; i < 10'000 && !painted.load(); ++i)
        QThread::msleep(1);
    EXPECT_TRUE(painted.load()) << "the fill waited for the cycle";
    gate.release = true;
    painter.join();
    run.waitForFinished();
    EXPECT_TRUE(run.result());
}

} // namespace
} // namespace vd
