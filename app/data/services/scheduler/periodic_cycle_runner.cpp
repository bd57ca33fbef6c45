/*
 * Makes sure that one cycle at a time is current and lets callers join it, queue another after it
 * or run one on their own thread. The shared state is the current run and a "run again" flag, both
 * guarded by one mutex that is not held while a cycle works. A run is registered first, then
 * executed, and it is cleared before its future finishes.
 */
#include "data/services/scheduler/periodic_cycle_runner.h"

#include "data/helpers/crash_log.h"
#include "data/helpers/cycle_exclusion.h"
#include "data/services/scheduler/cycle_pool.h"
#include "data/services/scheduler/periodic_cycle.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace vd {

// The future is made from the promise, so the promise has to be declared first. The run keeps its
// own copy of the cycle function, so replacing the runner's function does not affect a run already
// begun.
struct PeriodicCycleRunner::Run {
    QPromise<bool> promise;
    QFuture<bool> future = promise.future();
    Cycle cycle;
};

PeriodicCycleRunner& PeriodicCycleRunner::instance() {
    static PeriodicCycleRunner runner([] { runPeriodicCycle(); });
    return runner;
}

PeriodicCycleRunner::PeriodicCycleRunner(Cycle cycle)
    : m_cycle(std::move(cycle)) {}

// An empty function puts the real cycle back.
void PeriodicCycleRunner::setCycleForTests(Cycle cycle) {
    QMutexLocker lock(&m_mutex);
    m_cycle = cycle ? std::move(cycle) : Cycle([] { runPeriodicCycle(); });
}

bool PeriodicCycleRunner::isRunning() const {
    QMutexLocker lock(&m_mutex);
    return m_running != nullptr;
}

// The caller must hold the mutex and have checked that no run is current. It must then pass the
// result to execute(), or the runner stays busy and those who joined wait without end.
std::shared_ptr<PeriodicCycleRunner::Run> PeriodicCycleRunner::beginLocked() {
    auto run = std::make_shared<Run>();
    run->cycle = m_cycle;
    run->promise.start();
    m_running = run;
    return run;
}

void PeriodicCycleRunner::execute(const std::shared_ptr<Run>& run) {
    bool ok = true;
    try {
        // The run is already registered while it waits here, so callers arriving during a hold
        // join it instead of queuing more.
        const std::lock_guard exclusive(CycleExclusion::mutex());
        run->cycle();
    } catch (...) {
        ok = false;
        CrashLog::instance().log(QStringLiteral("periodic cycle"), std::current_exception());
    }
    std::shared_ptr<Run> next;
    {
        // Idle again before the joiners hear of the end, so one of them may start the next cycle.
        QMutexLocker lock(&m_mutex);
        if (m_running == run)
            m_running.reset();
        // The flag does not count: three requests during one cycle lead to one follow-up run.
        // Registering it under the same lock leaves no gap in which another caller could start a
        // run in between.
        if (m_runAgain && !m_running) {
            m_runAgain = false;
            next = beginLocked();
        }
    }
    run->promise.addResult(ok);
    run->promise.finish();
    if (next)
        (void)QtConcurrent::run(&cyclePool(), [this, next] { execute(next); });
}

// Joining the current run would not do here, since it may have read its data before the change; a
// further run is asked for instead.
void PeriodicCycleRunner::runAfterThisChange() {
    QMutexLocker lock(&m_mutex);
    if (m_running) {
        m_runAgain = true;
        return;
    }
    auto run = beginLocked();
    lock.unlock();
    (void)QtConcurrent::run(&cyclePool(), [this, run] { execute(run); });
}

std::unique_lock<std::recursive_mutex> PeriodicCycleRunner::holdOffCycles() {
    // The returned lock must be released on the thread that took it, as the mutex requires.
    return CycleExclusion::hold();
}

QFuture<bool> PeriodicCycleRunner::runNow() {
    QMutexLocker lock(&m_mutex);
    if (m_running)
        return m_running->future;
    auto run = beginLocked();
    lock.unlock();
    (void)QtConcurrent::run(&cyclePool(), [this, run] { execute(run); });
    return run->future;
}

std::optional<bool> PeriodicCycleRunner::runHereUnlessRunning() {
    QMutexLocker lock(&m_mutex);
    if (m_running)
        return std::nullopt;
    auto run = beginLocked();
    lock.unlock();
    execute(run);
    // The result is ready at once, because execute() has finished the promise on this same thread.
    return run->future.result();
}

} // namespace vd
