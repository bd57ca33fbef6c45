#include "data/db/data_thread.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>

namespace vd {

namespace {
thread_local bool onDataThread = false;
}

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

bool DataThread::isCurrent() {
    return onDataThread;
}

void DataThread::drain() {
    if (onDataThread)
        return;
    // A sentinel queued behind everything else: once it ran, so did all before it. Waiting on its
    // future instead would let Qt run it here, ahead of the queue.
    QSemaphore done;
    pool()->start([&done] { done.release(); });
    done.acquire();
}

DataThread::CurrentMark::CurrentMark() {
    onDataThread = true;
}

DataThread::CurrentMark::~CurrentMark() {
    onDataThread = false;
}

} // namespace vd
