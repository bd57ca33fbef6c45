#include "data/services/scheduler/periodic_cycle_runner.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>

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

} // namespace
} // namespace vd
