#include "data/services/scheduler/public/scheduler_api.h"

#include "data/services/scheduler/periodic_cycle_runner.h"

namespace vd {

QFuture<bool> SchedulerApi::runCycleNow() const {
    return PeriodicCycleRunner::instance().runNow();
}

void SchedulerApi::runCycleAfterThisChange() const {
    PeriodicCycleRunner::instance().runAfterThisChange();
}

} // namespace vd
