#pragma once

#include "platform/notifications_plugin.h"

#include <QDBusConnection>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <atomic>
#include <future>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace vd {

// Desktop notifications through the freedesktop notification server on the session bus
// (org.freedesktop.Notifications). A click on a notification is its "default" action and reports
// the payload to the tap handler. Without a bus or a server the plug-in is silent: initialize()
// answers false and says so once on the log, show() and cancel() do nothing. Calls on the
// plug-in's own (UI) thread never wait for the server, so a slow or hung server cannot hold up the
// interface; show() from a worker thread waits up to kShowConfirmTimeoutMs for the server's answer,
// so that a background pass learns whether its notification really appeared.
class DbusNotifications : public QObject, public NotificationsPlugin {
    Q_OBJECT
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kInterface = "org.freedesktop.Notifications";
    static constexpr const char* kDefaultAction = "default";
    // How long the start-up questions to the bus may take before the desktop counts as silent.
    static constexpr int kBusQueryTimeoutMs = 500;
    static constexpr int kShowConfirmTimeoutMs = 3000;

    explicit DbusNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);
    ~DbusNotifications() override;

    bool initialize() override;
    // May be called from any thread; the work runs on this object's thread.
    bool show(int id, const QString& title, const QString& body, const QString& payload) override;
    void cancel(int id) override;
    void setTapHandler(std::function<void(const QString& payload)> handler) override;

    bool isAvailable() const { return m_available.load(); }
    // Notifications shown and not yet closed (tests and diagnostics).
    int openCount() const { return m_byApp.size(); }

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString& actionKey);
    void onNotificationClosed(uint serverId, uint reason);

private:
    struct Open {
        uint serverId = 0;
        QString payload;
        quint64 generation = 0; // which show() this entry belongs to
    };
    bool serverReachable();
    using ShownPromise = std::shared_ptr<std::promise<bool>>;
    void showNow(int id, const QString& title, const QString& body, const QString& payload,
                 ShownPromise shown);
    void cancelNow(int id);
    void onNotifyReplied(QDBusPendingCallWatcher* call, int id, quint64 generation,
                         const ShownPromise& shown);
    void closeOnServer(uint serverId);
    void forget(uint serverId);
    void reportOnce(const QString& text);

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_serverWatcher = nullptr;
    std::atomic<bool> m_available{false};
    bool m_connected = false;
    bool m_reported = false;
    quint64 m_nextGeneration = 1;
    QHash<int, Open> m_byApp;    // the application's id -> what the server shows for it
    QHash<uint, int> m_byServer; // the server's id -> the application's id
    mutable QMutex m_tapMutex;
    std::function<void(const QString&)> m_onTap;
};

} // namespace vd
