#include "data/db/data_thread.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>

namespace vd {

namespace {
thread_local bool onDataThread = false;
// Set while a façade's worker runs its work.
thread_local bool awaitingWorker = false;
// The connection locks this thread holds (a transaction of its own holds one to its end).
thread_local int locksHeld = 0;

struct CurrentMark {
    CurrentMark() { onDataThread = true; }
    ~CurrentMark() { onDataThread = false; }
};
} // namespace

QThreadPool* DataThread::pool() {
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        // One thread keeps the calls in the order they were made.
        p->setMaxThreadCount(1);
        // The thread stays: starting one per call would cost more than most reads.
        p->setExpiryTimeout(-1);
        // What is still queued when the application object goes runs before the statics go.
        qAddPostRoutine([] { DataThread::drain(); });
        return p;
    }();
    return pool;
}

void DataThread::post(std::function<void()> job) {
    pool()->start([job = std::move(job)] {
        const CurrentMark mark;
        job();
    });
}

bool DataThread::isCurrent() {
    return onDataThread;
}

bool DataThread::awaitedFromHere() {
    return awaitingWorker && !onDataThread && locksHeld == 0;
}

bool DataThread::holdsLockHere() {
    return locksHeld > 0;
}

QueuedTouches::~QueuedTouches() {
    for (QFuture<void>& touch : m_touches)
        try {
            touch.waitForFinished();
        } catch (...) {
        }
}

void DataThread::drain() {
    if (onDataThread)
        return;
    // A sentinel queued behind everything else: once it ran, so did all before it.
    QSemaphore done;
    pool()->start([&done] { done.release(); });
    done.acquire();
}

DataThread::Awaiting::Awaiting()
    : m_was(awaitingWorker) {
    awaitingWorker = true;
}

DataThread::Awaiting::~Awaiting() {
    awaitingWorker = m_was;
}

void DataThread::lockTaken() {
    ++locksHeld;
}

void DataThread::lockReleased() {
    --locksHeld;
}

} // namespace vd
