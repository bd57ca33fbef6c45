/*
 * Checks that the irrigation reconcile runs at most once in 1200 seconds, with the time of the
 * last run kept as a stamp in the cache store. The work itself is a callback, which the tests
 * replace with a counter, a throwing function or a probe. Runs also take turns with the background
 * cycles through the lock of PeriodicCycleRunner.
 */
#include "data/services/dashboard/irrigation_reconcile_throttle.h"

#include "data/helpers/cache_store.h"
#include "data/services/dashboard/water_garden.h"
#include "data/services/scheduler/periodic_cycle_runner.h"
#include "support/captured_output.h"
#include "support/temp_database.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <gtest/gtest.h>

namespace vd {
namespace {

class IrrigationReconcileThrottleTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::reset(); }
    GardenDatabase& db() { return m_temp.db(); }
    void at(qint64 secondsAfterStart) { Clock::setFixed(m_start.addSecs(secondsAfterStart)); }
    // Every call builds a new throttle, so only the stamp in the database can hold back the next
    // run.
    bool run() {
        return IrrigationReconcileThrottle(db(),
                                           [this](GardenDatabase&, const UserProfileData&) { ++m_runs; })
            .runIfDue();
    }

    const QDateTime m_start = QDateTime(QDate(2026, 7, 13), QTime(10, 0));
    test::TempDatabase m_temp;
    // Atomic because one test increments it on a worker thread while the test thread reads it.
    std::atomic<int> m_runs{0};
};

TEST_F(IrrigationReconcileThrottleTest, OnceIn1200SecondsAndTheStampOutlivesTheRun) {
    test::WaterGarden garden(db());
    at(0);
    EXPECT_TRUE(run());
    at(600);
    EXPECT_FALSE(run());
    EXPECT_EQ(m_runs, 1) << "two refreshes 600 s apart run it once";
    at(1199);
    EXPECT_FALSE(run());
    // The refused calls at 600 and 1199 must not move the stamp, or this one would come too early.
    // The limit is inclusive: exactly 1200 seconds after the first run is due again.
    at(1200);
    EXPECT_TRUE(run());
    EXPECT_EQ(m_runs, 2);
    const auto stamp = CacheStore(db()).read(IrrigationReconcileThrottle::kStampKey);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(QString::fromStdString(stamp->value.get<std::string>()),
              m_start.addSecs(1200).toString(Qt::ISODate));
}

TEST_F(IrrigationReconcileThrottleTest, NoCoordinatesNoRunAndNoStamp) {
    test::WaterGarden garden(db(), false);
    at(0);
    EXPECT_FALSE(run());
    EXPECT_EQ(m_runs, 0);
    EXPECT_FALSE(CacheStore(db()).read(IrrigationReconcileThrottle::kStampKey));
}

TEST_F(IrrigationReconcileThrottleTest, AFailureIsLoggedWithoutItsQueryStringAndKeepsTheStamp) {
    test::WaterGarden garden(db());
    at(0);
    test::CapturedOutput output;
    IrrigationReconcileThrottle failing(db(), [](GardenDatabase&, const UserProfileData&) {
        throw std::runtime_error("GET https://forecast.example/v1?apikey=SECRET123 timed out");
    });
    // The callback's exception doesn't escape, and the result is still true because a run was
    // started.
    EXPECT_TRUE(failing.runIfDue());
    EXPECT_TRUE(output.anyStartsWith(QStringLiteral("Irrigation reconcile failed: ")));
    EXPECT_FALSE(output.anyContains(QStringLiteral("SECRET123")));
    at(600);
    EXPECT_FALSE(run()) << "the stamp of the failed run still counts";
}

TEST_F(IrrigationReconcileThrottleTest, WaitsForARunningBackgroundCycle) {
    test::WaterGarden garden(db());
    at(0);
    std::atomic<bool> cycleDone{false};
    std::atomic<bool> sawCycleRunning{false};
    // Held through a pointer so that the test can release it midway with reset(). The mutex is
    // recursive, so the reconcile has to run on another thread: on this one it would get the lock
    // at once.
    auto hold = std::make_unique<std::unique_lock<std::recursive_mutex>>(
        PeriodicCycleRunner::instance().holdOffCycles());
    QFuture<bool> reconcile = QtConcurrent::run([&] {
        return IrrigationReconcileThrottle(db(),
                                           [&](GardenDatabase&, const UserProfileData&) {
                                               sawCycleRunning = !cycleDone;
                                               ++m_runs;
                                           })
            .runIfDue();
    });
    QThread::msleep(100);
    EXPECT_EQ(m_runs, 0) << "it waits while the cycle holds the one-at-a-time lock";
    // Set before the lock is released, since the callback may start right after that and would
    // otherwise record a cycle still running.
    cycleDone = true;
    hold.reset();
    // The callback refers to local variables, so it must have ended before they are read or go out
    // of scope.
    reconcile.waitForFinished();
    EXPECT_TRUE(reconcile.result());
    EXPECT_EQ(m_runs, 1);
    EXPECT_FALSE(sawCycleRunning);
}

} // namespace
} // namespace vd
