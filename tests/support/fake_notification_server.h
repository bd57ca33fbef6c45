/*
 * Starts dbus-daemon as a child process, reads the address it prints and hands out named
 * connections to it. On one of these, startServer() registers an object that records and answers
 * the plug-in's calls and can send signals back. Messages cross a real socket, so a test has to
 * run the event loop, with waitUntil() or pump(), before it looks at what arrived. The caller owns
 * the returned server, while the bus object keeps the connection it is registered on.
 */
#pragma once

// A private D-Bus daemon and a fake desktop notification server on it, for tests that drive the
// real D-Bus notification plug-in.
#include "plugins/dbus_notifications.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

namespace vd::test {

// Runs the event loop until done() or the time-out.
template <class F> bool waitUntil(F done, int timeoutMs = 3000) {
    QElapsedTimer timer;
    timer.start();
    // A condition that holds from the start returns without processing events. The short sleep
    // keeps the wait from taking a whole core.
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    // Asked once more, so a condition that came true in the last round still counts after the
    // time-out.
    return done();
}

// The condition never holds, so this runs the loop for the full time. It suits checks that
// something does not arrive, where there is no event to wait for.
inline void pump(int ms = 150) {
    waitUntil([] { return false; }, ms);
}

// The notification server of a desktop, as far as the plug-in talks to it.
class FakeNotificationServer : public QDBusVirtualObject {
public:
    struct Notify {
        QString appName;
        uint replacesId;
        QString summary, body;
        QStringList actions;
        QVariantMap hints;
        uint answeredId;
    };
    explicit FakeNotificationServer(QDBusConnection bus)
        : m_bus(std::move(bus)) {}

    QString introspect(const QString&) const override { return {}; }
    // Returning false leaves the message unhandled, and Qt then sends the caller a D-Bus error.
    // Each branch that returns true has to send its own reply first, or the caller waits until its
    // call times out.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QLatin1String(DbusNotifications::kInterface))
            return false;
        const auto args = message.arguments();
        // Of the eight arguments, the icon (index 2) and the expiry time-out (index 7) are not
        // recorded.
        if (message.member() == QLatin1String("Notify") && args.size() == 8) {
            // Checked before anything is stored, so a refused call leaves no entry in `notified`
            // and uses up no id.
            if (refuse) {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                         QStringLiteral("refused")));
                return true;
            }
            Notify n;
            n.appName = args[0].toString();
            n.replacesId = args[1].toUInt();
            n.summary = args[3].toString();
            n.body = args[4].toString();
            n.actions = args[5].toStringList();
            // A map arrives as a QDBusArgument that is still to be unpacked, so toMap() would come
            // back empty here. The string list above needs no such cast.
            n.hints = qdbus_cast<QVariantMap>(args[6]);
            // A replacement keeps its id and a new notification takes the next one: two new ones
            // get 41 and 42, and a third call that replaces 41 is answered with 41 again.
            n.answeredId = n.replacesId != 0 ? n.replacesId : m_nextId++;
            notified.push_back(n);
            connection.send(message.createReply(QVariant::fromValue(n.answeredId)));
            return true;
        }
        if (message.member() == QLatin1String("CloseNotification") && args.size() == 1) {
            closed.push_back(args[0].toUInt());
            connection.send(message.createReply());
            return true;
        }
        return false;
    }
    void emitSignal(const QString& name, const QVariantList& args) { sendSignal(m_bus, name, args); }
    // Needs no server object: a test can send the signal over another connection, and the bus then
    // stamps that connection as the sender.
    static void sendSignal(QDBusConnection& bus, const QString& name, const QVariantList& args) {
        auto signal = QDBusMessage::createSignal(QString::fromLatin1(DbusNotifications::kPath),
                                                 QString::fromLatin1(DbusNotifications::kInterface), name);
        signal.setArguments(args);
        bus.send(signal);
    }
    // A click on the notification the server showed as `answeredId`.
    void click(uint answeredId) {
        // The id goes out as an unsigned integer, the same D-Bus type that the Notify reply used.
        emitSignal(QStringLiteral("ActionInvoked"),
                   {QVariant::fromValue(answeredId), QString::fromLatin1(DbusNotifications::kDefaultAction)});
    }

    bool refuse = false; // answer every Notify with an error
    // One entry per accepted call in order of arrival; a replacement adds an entry and leaves the
    // earlier one as it was.
    std::vector<Notify> notified;
    std::vector<uint> closed;

private:
    QDBusConnection m_bus;
    uint m_nextId = 41;
};

// A bus daemon of its own, with nothing it could start by itself. Empty address when dbus-daemon
// is not installed or did not start.
class PrivateSessionBus {
public:
    // Every early return leaves m_address empty, so isRunning() is what a test asks before it
    // connects.
    PrivateSessionBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !m_dir.isValid())
            return;
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                       "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                       "<auth>EXTERNAL</auth><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                       "<allow own=\"*\"/></policy></busconfig>\n")
                       .arg(m_dir.path())
                       .toUtf8());
        file.close();
        // Without forking, the daemon stays the direct child that the destructor can kill.
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000))
            return;
        QByteArray line;
        // The address may come in pieces, so output is gathered up to the line end, for at most 50
        // waits of 100 ms, about 5 seconds.
        for (int i = 0; i < 50 && !line.contains('\n'); ++i)
            if (m_daemon.waitForReadyRead(100))
                line += m_daemon.readAllStandardOutput();
        m_address = QString::fromUtf8(line).trimmed();
    }
    ~PrivateSessionBus() {
        for (const auto& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill();
            m_daemon.waitForFinished(3000);
        }
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }

    // A new named connection to the bus; `role` only makes the name readable.
    QDBusConnection connect(const QString& role) {
        // Shared by all bus objects, because Qt keeps connection names per process and
        // connectToBus() returns the existing connection for a name already in use. Roles `server`
        // and `app` give `vd-test-server-1` and `vd-test-app-2`.
        static int serial = 0;
        const QString name = QStringLiteral("vd-test-%1-%2").arg(role).arg(++serial);
        m_connections << name;
        return QDBusConnection::connectToBus(m_address, name);
    }
    // This takes the names away; a connection closes once the last QDBusConnection copy of it is
    // gone.
    void disconnectAll() {
        for (const auto& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
        m_connections.clear();
    }

    // Puts a fake notification server on the bus under the well-known name.
    std::unique_ptr<FakeNotificationServer> startServer() {
        m_serverBus = connect(QStringLiteral("server"));
        auto server = std::make_unique<FakeNotificationServer>(m_serverBus);
        // The object goes on the bus before the service name, so a client that sees the name
        // appear finds the object ready. If either step fails the result is null.
        if (!m_serverBus.registerVirtualObject(QString::fromLatin1(DbusNotifications::kPath), server.get()) ||
            !m_serverBus.registerService(QString::fromLatin1(DbusNotifications::kService)))
            return nullptr;
        return server;
    }
    // Gives up the name but keeps the connection open, which clients see as the notification
    // service going away while the bus runs on.
    void stopServer() {
        if (!m_serverBus.isConnected())
            return;
        m_serverBus.unregisterService(QString::fromLatin1(DbusNotifications::kService));
        m_serverBus.unregisterObject(QString::fromLatin1(DbusNotifications::kPath));
    }

private:
    // Declared before m_daemon and so destroyed after it: the configuration and the socket
    // directory outlast the process.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
    QDBusConnection m_serverBus{QString()};
};

} // namespace vd::test
