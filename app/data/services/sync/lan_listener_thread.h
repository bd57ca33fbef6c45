#pragma once

#include "data/services/sync/lan_sync_service.h"

#include <QThread>
#include <functional>
#include <memory>

namespace vd {

// The worker thread the program's sync listener runs on: requests, pairings and exchanges are
// served there, so applying a large delta never holds up the window. One per program run; runs
// start and end on it one after the other.
class LanListenerThread {
public:
    LanListenerThread();
    ~LanListenerThread();
    LanListenerThread(const LanListenerThread&) = delete;
    LanListenerThread& operator=(const LanListenerThread&) = delete;

    // Starts a listener on the worker and waits until it listens; throws what the start threw.
    // The callbacks are called on the worker.
    std::unique_ptr<LanSyncListenerHandle>
    start(LanSyncDeps deps, std::function<void(const QString&)> onPaired, std::function<void()> onChanged);

    QThread* thread() { return &m_thread; }

private:
    QThread m_thread;
    QObject* m_context = nullptr;
};

} // namespace vd
