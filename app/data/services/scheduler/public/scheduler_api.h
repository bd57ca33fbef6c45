#pragma once

#include <QFuture>

namespace vd {

// The background cycle (weather, reminders, alerts) as the screens start it: at most one runs at a
// time, on a worker; its failures go to the crash log.
class SchedulerApi {
public:
    // Runs a cycle now, or joins the one already running; true when it ran to its end.
    QFuture<bool> runCycleNow() const;
    // Starts a cycle that begins after this call, so it reads the change the caller just wrote.
    void runCycleAfterThisChange() const;
};

} // namespace vd
