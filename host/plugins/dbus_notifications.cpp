#include "plugins/dbus_notifications.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDebug>
#include <QThread>
#include <QVariantMap>

namespace vd {

namespace {
const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kAppName = QStringLiteral("Verdamira");
// The server chooses how long a notification stays.
constexpr int kServerDefaultTimeout = -1;

// A question to the bus daemon itself, with a short time-out.
std::optional<QVariant> askBus(QDBusConnection& bus, const QString& method, const QVariantList& arguments) {
    auto message = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus.call(message, QDBus::Block, DbusNotifications::kBusQueryTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst();
}
} // namespace

DbusNotifications::DbusNotifications(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus)) {}

DbusNotifications::~DbusNotifications() = default;

bool DbusNotifications::initialize() {
    if (m_available)
        return true;
    if (!m_bus.isConnected()) {
        reportOnce(QStringLiteral("Desktop notifications are off: no session bus (%1).")
                       .arg(m_bus.lastError().message()));
        return false;
    }
    if (!m_connected) {
        // Signals are matched on the server's name, so only the owner of that name is heard.
        const QString service = QString::fromLatin1(kService);
        const QString path = QString::fromLatin1(kPath);
        const QString iface = QString::fromLatin1(kInterface);
        m_bus.connect(service, path, iface, QStringLiteral("ActionInvoked"), this,
                      SLOT(onActionInvoked(uint, QString)));
        m_bus.connect(service, path, iface, QStringLiteral("NotificationClosed"), this,
                      SLOT(onNotificationClosed(uint, uint)));
        // A server that starts after us (a slow desktop session) is used once it is there; the
        // notifications of one that goes away are gone with it.
        m_serverWatcher =
            new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_serverWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& newOwner) {
                    m_byApp.clear();
                    m_byServer.clear();
                    if (!newOwner.isEmpty())
                        m_available = true;
                });
        m_connected = true;
    }
    if (!serverReachable()) {
        reportOnce(
            QStringLiteral("Desktop notifications are off: no notification server on the session bus."));
        return false;
    }
    m_available = true;
    return true;
}

bool DbusNotifications::serverReachable() {
    const QString service = QString::fromLatin1(kService);
    if (const auto owned = askBus(m_bus, QStringLiteral("NameHasOwner"), {service}); owned && owned->toBool())
        return true;
    // The bus may start the server on the first call.
    const auto activatable = askBus(m_bus, QStringLiteral("ListActivatableNames"), {});
    return activatable && activatable->toStringList().contains(service);
}

bool DbusNotifications::show(int id, const QString& title, const QString& body, const QString& payload) {
    if (!m_available)
        return false;
    if (QThread::currentThread() != thread()) {
        auto shown = std::make_shared<std::promise<bool>>();
        std::future<bool> answer = shown->get_future();
        QMetaObject::invokeMethod(
            this, [this, id, title, body, payload, shown] { showNow(id, title, body, payload, shown); },
            Qt::QueuedConnection);
        if (answer.wait_for(std::chrono::milliseconds(kShowConfirmTimeoutMs)) != std::future_status::ready)
            return false;
        try {
            return answer.get();
        } catch (const std::future_error&) {
            return false; // the plug-in went away before the server answered
        }
    }
    showNow(id, title, body, payload, nullptr);
    return true;
}

void DbusNotifications::cancel(int id) {
    if (!m_available)
        return;
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, id] { cancelNow(id); }, Qt::QueuedConnection);
        return;
    }
    cancelNow(id);
}

void DbusNotifications::setTapHandler(std::function<void(const QString&)> handler) {
    QMutexLocker lock(&m_tapMutex);
    m_onTap = std::move(handler);
}

void DbusNotifications::showNow(int id, const QString& title, const QString& body, const QString& payload,
                                ShownPromise shown) {
    Open& open = m_byApp[id];
    const uint replaces = open.serverId; // showing an id again updates its notification in place
    open.payload = payload;
    open.generation = m_nextGeneration++;

    auto call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                               QString::fromLatin1(kInterface), QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("verdamira")}};
    call << kAppName << replaces << QString() << title << body
         << QStringList{QString::fromLatin1(kDefaultAction), QStringLiteral("Open")} << hints
         << kServerDefaultTimeout;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    const quint64 generation = open.generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, id, generation, shown](QDBusPendingCallWatcher* w) {
                onNotifyReplied(w, id, generation, shown);
            });
}

void DbusNotifications::onNotifyReplied(QDBusPendingCallWatcher* call, int id, quint64 generation,
                                        const ShownPromise& shown) {
    call->deleteLater();
    const QDBusPendingReply<uint> reply = *call;
    if (shown)
        shown->set_value(!reply.isError());
    if (reply.isError()) {
        reportOnce(QStringLiteral("Desktop notification not shown: %1").arg(reply.error().name()));
        if (auto it = m_byApp.find(id);
            it != m_byApp.end() && it->generation == generation && it->serverId == 0)
            m_byApp.erase(it);
        return;
    }
    const uint serverId = reply.value();
    auto it = m_byApp.find(id);
    if (it == m_byApp.end() || it->generation != generation) {
        // Cancelled, or shown again, while the server was answering: this one must not stay.
        if (it == m_byApp.end() || it->serverId != serverId)
            closeOnServer(serverId);
        return;
    }
    if (it->serverId != 0 && it->serverId != serverId)
        m_byServer.remove(it->serverId);
    it->serverId = serverId;
    m_byServer.insert(serverId, id);
}

void DbusNotifications::cancelNow(int id) {
    const auto it = m_byApp.find(id);
    if (it == m_byApp.end())
        return;
    const uint serverId = it->serverId;
    m_byApp.erase(it);
    if (serverId == 0)
        return; // still on its way: closed when the server answers
    m_byServer.remove(serverId);
    closeOnServer(serverId);
}

void DbusNotifications::closeOnServer(uint serverId) {
    auto call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("CloseNotification"));
    call << serverId;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher, &QObject::deleteLater);
}

void DbusNotifications::onActionInvoked(uint serverId, const QString& actionKey) {
    // Every client hears every server signal: only our own notifications count.
    const auto it = m_byServer.constFind(serverId);
    if (it == m_byServer.constEnd() || actionKey != QLatin1String(kDefaultAction))
        return;
    const QString payload = m_byApp.value(*it).payload;
    std::function<void(const QString&)> tap;
    {
        QMutexLocker lock(&m_tapMutex);
        tap = m_onTap;
    }
    if (tap)
        tap(payload);
}

void DbusNotifications::onNotificationClosed(uint serverId, uint reason) {
    Q_UNUSED(reason);
    forget(serverId);
}

void DbusNotifications::forget(uint serverId) {
    const auto it = m_byServer.find(serverId);
    if (it == m_byServer.end())
        return;
    const int id = *it;
    m_byServer.erase(it);
    if (auto open = m_byApp.find(id); open != m_byApp.end() && open->serverId == serverId)
        m_byApp.erase(open);
}

void DbusNotifications::reportOnce(const QString& text) {
    if (m_reported)
        return;
    m_reported = true;
    qInfo().noquote() << text;
}

} // namespace vd
