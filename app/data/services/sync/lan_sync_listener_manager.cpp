/*
 * Keeps one sync listener running while two conditions hold: the stored switch is on and the app
 * is in the foreground. A change to either leads to start() or stop(), and the handle returned by
 * the starter is owned here until it is closed. Views learn of new state through changed(), which
 * the listener's own callbacks also raise. After dispose() the switch, lifecycle changes and
 * callbacks are ignored.
 */
#include "data/services/sync/public/lan_sync_listener_manager.h"

#include "platform/preferences.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace vd {

LanSyncListenerManager::LanSyncListenerManager(Starter starter, std::shared_ptr<Preferences> preferences,
                                               QObject* parent)
    : QObject(parent)
    , m_starter(std::move(starter))
    , m_preferences(std::move(preferences)) {
    try {
        // Missing preferences, an absent key and a failed read all count as off, so nothing
        // listens until the switch is turned on.
        m_enabled = m_preferences && m_preferences->getBool(kEnabledKey).value_or(false);
    } catch (const std::exception&) {
        m_enabled = false;
    }
    if (m_enabled && m_foreground)
        start();
}

LanSyncListenerManager::~LanSyncListenerManager() {
    dispose();
}

// Minimised wins over whatever state Qt reports. Inactive counts as resumed, so a visible window
// that merely loses focus keeps its listener.
AppLifecycle LanSyncListenerManager::lifecycleOf(Qt::ApplicationState state, bool minimised) {
    if (minimised)
        return AppLifecycle::hidden;
    switch (state) {
    case Qt::ApplicationSuspended:
        return AppLifecycle::paused;
    case Qt::ApplicationHidden:
        return AppLifecycle::hidden;
    case Qt::ApplicationInactive:
    case Qt::ApplicationActive:
        break;
    }
    return AppLifecycle::resumed;
}

void LanSyncListenerManager::setEnabled(bool value) {
    if (m_disposed || value == m_enabled)
        return;
    m_enabled = value;
    Q_EMIT changed();
    try {
        if (m_preferences)
            m_preferences->setBool(kEnabledKey, value);
    } catch (const std::exception&) {
        // The switch holds for this run; the next launch reads what was stored before.
    }
    if (m_enabled && m_foreground)
        start();
    else
        stop();
    Q_EMIT changed();
}

void LanSyncListenerManager::didChangeAppLifecycleState(AppLifecycle state) {
    const bool foreground = state == AppLifecycle::resumed;
    if (m_disposed || foreground == m_foreground)
        return;
    // Recorded even while the switch is off, because setEnabled() later relies on it to decide
    // whether to start.
    m_foreground = foreground;
    if (!m_enabled)
        return;
    if (m_foreground)
        start();
    else
        stop();
}

void LanSyncListenerManager::start() {
    // One listener at most: a start while one runs, or while one is being started, does nothing.
    if (m_handle || m_starting || !m_starter)
        return;
    m_starting = true;
    // The callbacks can outlive this object, so they hold a guarded pointer and test it once they
    // run on the owner thread.
    QPointer<LanSyncListenerManager> self(this);
    // A listener on a worker thread calls back there: the signals are sent from this thread.
    QThread* owner = thread();
    const auto onOwner = [owner](std::function<void()> fn) {
        if (QThread::currentThread() == owner || !QCoreApplication::instance() ||
            QCoreApplication::instance()->thread() != owner)
            fn();
        else
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
    };
    try {
        auto handle = m_starter(
            [self, onOwner](const QString& deviceId) {
                onOwner([self, deviceId] {
                    if (!self || self->m_disposed)
                        return;
                    Q_EMIT self->pairCompleted(deviceId);
                    Q_EMIT self->changed();
                });
            },
            [self, onOwner] {
                // A new code to show, or pairing locked after wrong codes.
                onOwner([self] {
                    if (self && !self->m_disposed)
                        Q_EMIT self->changed();
                });
            });
        m_starting = false;
        // The switch or the focus may have changed while it started.
        if (!m_enabled || !m_foreground || m_disposed) {
            // A stop() during the start found no handle to close, so the new listener is closed
            // here. Off and on again during the start leaves both flags true, and the listener is
            // kept.
            if (handle)
                handle->close();
            return;
        }
        m_handle = std::move(handle);
        m_lastError.reset();
    } catch (const std::exception& error) {
        m_starting = false;
        m_handle.reset();
        // The error stays readable until a later start succeeds; the switch itself stays on.
        m_lastError = QString::fromUtf8(error.what());
    }
    Q_EMIT changed();
}

void LanSyncListenerManager::stop() {
    if (!m_handle)
        return;
    // Emptied before closing, so a nested stop() finds nothing left to close.
    auto old = std::move(m_handle);
    try {
        old->close();
    } catch (...) {
    }
    Q_EMIT changed();
}

void LanSyncListenerManager::dispose() {
    if (m_disposed)
        return;
    stop();
    m_disposed = true;
}

} // namespace vd
