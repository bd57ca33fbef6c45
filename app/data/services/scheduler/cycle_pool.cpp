#include "data/services/scheduler/cycle_pool.h"

#include <QThreadPool>

namespace vd {

QThreadPool& cyclePool() {
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        // A cycle, its seven side-by-side steps, the next cycle asked for meanwhile and the two
        // manual syncs, which wait for a running cycle on threads of their own.
        p->setMaxThreadCount(12);
        return p;
    }();
    return *pool;
}

} // namespace vd
