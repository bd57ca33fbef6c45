#include "data/api/on_worker.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <algorithm>

namespace vd {

QThreadPool* workerPool() {
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        // Most of the work waits on an answer from outside: more threads than cores, so that a
        // slow service does not hold up the calls behind it.
        p->setMaxThreadCount(std::max(8, QThread::idealThreadCount()));
        // Work still running when the application object goes ends before the statics go.
        qAddPostRoutine([] { workerPool()->waitForDone(); });
        return p;
    }();
    return pool;
}

void on_worker_detail::start(std::function<void()> job) {
    workerPool()->start(std::move(job));
}

} // namespace vd
