#pragma once

#include "data/db/data_thread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace vd::test {

// Runs the event loop until `done` holds or `timeoutMs` passes; whether it held.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Lets the data thread finish what it was given and its answers reach the UI thread, a few rounds
// deep (an answer may ask for more).
inline void drainData(int rounds = 4) {
    for (int i = 0; i < rounds; ++i) {
        DataThread::drain();
        QCoreApplication::processEvents();
    }
}

} // namespace vd::test
