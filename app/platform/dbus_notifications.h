#pragma once

#include "platform/notifications_plugin.h"

#include <QDBusConnection>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <atomic>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace vd {

// Desktop notifications through the freedesktop notification server on the session bus
// (org.freedesktop.Notifications). A click on a notification is its "default" action and reports
// the payload to the tap handler. Without a bus or a server the plug-in is silent: initialize()
// answers false and says so once on the log, show() and cancel() do nothing. Calls to the server
// never wait for it, so a slow or hung server cannot hold up the interface.
class DbusNotifications : public QObject, public NotificationsPlugin {
    Q_OBJECT
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kInterface = "org.freedesktop.Notifications";
    static constexpr const char* kDefaultAction = "default";
    // How long the start-up questions to the bus may take before the desktop counts as silent.
    static constexpr int kBusQueryTimeoutMs = 500;

    explicit DbusNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);
    ~DbusNotifications() override;

    bool initialize() override;
    // May be called from any thread; the work runs on this object's thread.
    void show(int id, const QString& title, const QString& body, const QString& payload) override;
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
    void showNow(int id, const QString& title, const QString& body, const QString& payload);
    void cancelNow(int id);
    void onNotifyReplied(QDBusPendingCallWatcher* call, int id, quint64 generation);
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
