#pragma once

#include <QFuture>
#include <QMutex>
#include <functional>
#include <mutex>
#include <optional>

namespace vd {

// Runs the periodic background cycle so that two cycles never overlap.
//
// - runNow() starts a cycle on the thread pool, or joins the one already running: either way the
//   future finishes when that cycle ends, with true when it ran to its end and false when it
//   failed (the failure is in the crash log). It never blocks. The home screen's manual refresh
//   awaits it (co_await with QCoro) and then refreshes its providers; never wait on it with a
//   blocking wait on the UI thread, since the cycle's notifications are shown through that thread.
// - runHereUnlessRunning() is for callers already on a worker thread (the start-up timers): it
//   runs the cycle on the calling thread, or returns none at once when one is running, so a
//   timer that fires during a cycle is skipped rather than doubling its reminders and samples.
class PeriodicCycleRunner {
public:
    using Cycle = std::function<void()>;

    static PeriodicCycleRunner& instance();
    explicit PeriodicCycleRunner(Cycle cycle);

    QFuture<bool> runNow();
    // Starts a cycle that begins after this call, off the calling thread: one already running
    // may have read the records before the caller's change, so another follows it then.
    void runAfterThisChange();
    std::optional<bool> runHereUnlessRunning();
    bool isRunning() const;

    // Keeps this runner's cycles from running while the lock lives, waiting first for one that
    // runs: the manual alert and drought syncs hold it, so they never overlap a cycle's own
    // (an alert both read as not yet announced would be announced twice). Blocking: never on
    // the UI thread.
    std::unique_lock<std::recursive_mutex> holdOffCycles();

    // Replaces what a cycle runs (tests); null restores the real cycle.
    void setCycleForTests(Cycle cycle);

private:
    struct Run;
    std::shared_ptr<Run> beginLocked();
    void execute(const std::shared_ptr<Run>& run);

    mutable QMutex m_mutex;
    Cycle m_cycle;
    std::shared_ptr<Run> m_running;
    bool m_runAgain = false;
};

} // namespace vd
