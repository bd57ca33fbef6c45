#include "platform/dbus_notifications.h"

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
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

namespace vd {
namespace {

template <class F> bool waitUntil(F done, int timeoutMs = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

void pump(int ms = 150) {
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
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QLatin1String(DbusNotifications::kInterface))
            return false;
        const auto args = message.arguments();
        if (message.member() == QLatin1String("Notify") && args.size() == 8) {
            Notify n;
            n.appName = args[0].toString();
            n.replacesId = args[1].toUInt();
            n.summary = args[3].toString();
            n.body = args[4].toString();
            n.actions = args[5].toStringList();
            n.hints = qdbus_cast<QVariantMap>(args[6]);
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
    static void sendSignal(QDBusConnection& bus, const QString& name, const QVariantList& args) {
        auto signal = QDBusMessage::createSignal(QString::fromLatin1(DbusNotifications::kPath),
                                                 QString::fromLatin1(DbusNotifications::kInterface), name);
        signal.setArguments(args);
        bus.send(signal);
    }

    std::vector<Notify> notified;
    std::vector<uint> closed;

private:
    QDBusConnection m_bus;
    uint m_nextId = 41;
};

QStringList& capturedLog() {
    static QStringList lines;
    return lines;
}
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& text) {
    capturedLog() << text;
}

// A private bus daemon for the whole suite, with nothing it could start on its own.
class DbusNotificationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        s_dir = new QTemporaryDir;
        const QString config = s_dir->filePath(QStringLiteral("bus.conf"));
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
                       .arg(s_dir->path())
                       .toUtf8());
        file.close();
        s_daemon = new QProcess;
        s_daemon->start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address")});
        if (!s_daemon->waitForStarted(5000))
            return;
        QByteArray line;
        for (int i = 0; i < 50 && !line.contains('\n'); ++i)
            if (s_daemon->waitForReadyRead(100))
                line += s_daemon->readAllStandardOutput();
        s_address = QString::fromUtf8(line).trimmed();
    }
    static void TearDownTestSuite() {
        if (s_daemon) {
            s_daemon->kill();
            s_daemon->waitForFinished(3000);
        }
        delete s_daemon;
        s_daemon = nullptr;
        delete s_dir;
        s_dir = nullptr;
        s_address.clear();
    }

    void SetUp() override {
        if (s_address.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed or did not start";
        capturedLog().clear();
    }
    void TearDown() override {
        if (m_previousHandler) {
            qInstallMessageHandler(m_previousHandler);
            m_previousHandler = nullptr;
        }
        plugin.reset();
        if (server) {
            m_serverBus.unregisterService(QString::fromLatin1(DbusNotifications::kService));
            m_serverBus.unregisterObject(QString::fromLatin1(DbusNotifications::kPath));
        }
        server.reset();
        for (const auto& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
    }

    QDBusConnection connect(const QString& role) {
        static int serial = 0;
        const QString name = QStringLiteral("vd-test-%1-%2").arg(role).arg(++serial);
        m_connections << name;
        return QDBusConnection::connectToBus(s_address, name);
    }
    void startServer() {
        auto bus = connect(QStringLiteral("server"));
        m_serverBus = bus;
        server = std::make_unique<FakeNotificationServer>(bus);
        ASSERT_TRUE(bus.registerVirtualObject(QString::fromLatin1(DbusNotifications::kPath), server.get()));
        ASSERT_TRUE(bus.registerService(QString::fromLatin1(DbusNotifications::kService)));
    }
    void makePlugin() { plugin = std::make_unique<DbusNotifications>(connect(QStringLiteral("app"))); }
    void captureLog() { m_previousHandler = qInstallMessageHandler(captureMessages); }
    // The server id the application's notification got, once the server has answered.
    bool shownOnServer(size_t count) {
        return waitUntil([&] { return server->notified.size() >= count; }) && (pump(50), true);
    }

    std::unique_ptr<FakeNotificationServer> server;
    std::unique_ptr<DbusNotifications> plugin;

private:
    static inline QTemporaryDir* s_dir = nullptr;
    static inline QProcess* s_daemon = nullptr;
    static inline QString s_address;
    QStringList m_connections;
    QDBusConnection m_serverBus{QString()};
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(DbusNotificationsTest, ShowsReplacesAndClosesThroughTheServer) {
    startServer();
    makePlugin();
    ASSERT_TRUE(plugin->initialize());

    plugin->show(7, QStringLiteral("Water the beds"), QStringLiteral("Tomatoes are due"),
                 QStringLiteral("reminder:7"));
    ASSERT_TRUE(shownOnServer(1));
    const auto first = server->notified[0];
    EXPECT_EQ(first.appName, QStringLiteral("Verdamira"));
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.summary, QStringLiteral("Water the beds"));
    EXPECT_EQ(first.body, QStringLiteral("Tomatoes are due"));
    EXPECT_TRUE(first.actions.contains(QStringLiteral("default")));
    EXPECT_EQ(first.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("verdamira"));

    // The same id again updates that notification instead of adding one; a worker thread may ask.
    auto fromWorker = QtConcurrent::run([this] {
        plugin->show(7, QStringLiteral("Water the beds"), QStringLiteral("Still due"),
                     QStringLiteral("reminder:7"));
    });
    fromWorker.waitForFinished();
    ASSERT_TRUE(shownOnServer(2));
    EXPECT_EQ(server->notified[1].replacesId, first.answeredId);
    EXPECT_EQ(plugin->openCount(), 1);

    plugin->cancel(7);
    ASSERT_TRUE(waitUntil([&] { return !server->closed.empty(); }));
    EXPECT_EQ(server->closed, std::vector<uint>{first.answeredId});
    EXPECT_EQ(plugin->openCount(), 0);
}

TEST_F(DbusNotificationsTest, ACancelBeforeTheServerAnswersStillCloses) {
    startServer();
    makePlugin();
    ASSERT_TRUE(plugin->initialize());
    plugin->show(3, QStringLiteral("Feed the hens"), QString(), QStringLiteral("p3"));
    plugin->cancel(3);
    ASSERT_TRUE(waitUntil([&] { return !server->closed.empty(); }));
    ASSERT_EQ(server->notified.size(), 1u);
    EXPECT_EQ(server->closed.front(), server->notified[0].answeredId);
}

TEST_F(DbusNotificationsTest, ATapReportsThePayloadOfOurOwnNotificationsOnly) {
    startServer();
    makePlugin();
    ASSERT_TRUE(plugin->initialize());
    QStringList taps;
    plugin->setTapHandler([&](const QString& payload) { taps << payload; });
    plugin->show(1, QStringLiteral("Inspect hive"), QString(), QStringLiteral("hive:9"));
    ASSERT_TRUE(shownOnServer(1));
    const uint ours = server->notified[0].answeredId;

    struct Case {
        const char* what;
        uint id;
        const char* action;
        bool fromServer;
    };
    const std::vector<Case> ignored{
        {"another client's notification", ours + 100, "default", true},
        {"an action we never offered", ours, "snooze", true},
        {"a signal from someone who is not the server", ours, "default", false},
    };
    auto intruder = connect(QStringLiteral("intruder"));
    for (const auto& c : ignored) {
        const QVariantList args{QVariant::fromValue(c.id), QString::fromLatin1(c.action)};
        if (c.fromServer)
            server->emitSignal(QStringLiteral("ActionInvoked"), args);
        else
            FakeNotificationServer::sendSignal(intruder, QStringLiteral("ActionInvoked"), args);
        pump();
        EXPECT_TRUE(taps.isEmpty()) << c.what;
    }

    server->emitSignal(QStringLiteral("ActionInvoked"),
                       {QVariant::fromValue(ours), QStringLiteral("default")});
    ASSERT_TRUE(waitUntil([&] { return !taps.isEmpty(); }));
    EXPECT_EQ(taps, QStringList{QStringLiteral("hive:9")});

    // Closed by the server: forgotten, so a late tap on that id means nothing.
    server->emitSignal(QStringLiteral("NotificationClosed"),
                       {QVariant::fromValue(ours), QVariant::fromValue(2u)});
    ASSERT_TRUE(waitUntil([&] { return plugin->openCount() == 0; }));
    server->emitSignal(QStringLiteral("ActionInvoked"),
                       {QVariant::fromValue(ours), QStringLiteral("default")});
    pump();
    EXPECT_EQ(taps.size(), 1);
}

TEST_F(DbusNotificationsTest, WithoutAServerItIsSilentAndSaysSoOnce) {
    makePlugin();
    captureLog();
    EXPECT_FALSE(plugin->initialize());
    EXPECT_FALSE(plugin->initialize());
    plugin->show(1, QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("p"));
    plugin->cancel(1);
    pump();
    EXPECT_EQ(plugin->openCount(), 0);
    EXPECT_EQ(capturedLog().size(), 1) << capturedLog().join(u'\n').toStdString();
    EXPECT_TRUE(capturedLog().value(0).contains(QStringLiteral("no notification server")));
}

TEST_F(DbusNotificationsTest, AServerThatStartsLaterIsUsed) {
    makePlugin();
    captureLog();
    EXPECT_FALSE(plugin->initialize());
    startServer();
    ASSERT_TRUE(waitUntil([&] { return plugin->isAvailable(); }));
    QStringList taps;
    plugin->setTapHandler([&](const QString& payload) { taps << payload; });
    plugin->show(5, QStringLiteral("Late"), QString(), QStringLiteral("p5"));
    ASSERT_TRUE(shownOnServer(1));
    server->emitSignal(QStringLiteral("ActionInvoked"),
                       {QVariant::fromValue(server->notified[0].answeredId), QStringLiteral("default")});
    EXPECT_TRUE(waitUntil([&] { return !taps.isEmpty(); }));
    EXPECT_EQ(taps, QStringList{QStringLiteral("p5")});
}

TEST(DbusNotificationsWithoutBus, InitializeFailsFastAndEverythingIsANoOp) {
    const QString name = QStringLiteral("vd-test-nobus");
    {
        DbusNotifications plugin(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/vd-bus"), name));
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(plugin.initialize());
        EXPECT_LT(timer.elapsed(), 1000);
        plugin.show(1, QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("p"));
        plugin.cancel(1);
        EXPECT_FALSE(plugin.isAvailable());
    }
    QDBusConnection::disconnectFromBus(name);
}

} // namespace
} // namespace vd
