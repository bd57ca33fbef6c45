#include "plugins/dbus_notifications.h"
#include "support/private_bus_test.h"

#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::FakeNotificationServer;
using test::pump;
using test::waitUntil;

QStringList& capturedLog() {
    static QStringList lines;
    return lines;
}
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& text) {
    capturedLog() << text;
}

class DbusNotificationsTest : public test::PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        capturedLog().clear();
    }
    void TearDown() override {
        if (m_previousHandler) {
            qInstallMessageHandler(m_previousHandler);
            m_previousHandler = nullptr;
        }
        plugin.reset();
        PrivateBusTest::TearDown();
    }

    void makePlugin() { plugin = std::make_unique<DbusNotifications>(connect(QStringLiteral("app"))); }
    void captureLog() { m_previousHandler = qInstallMessageHandler(captureMessages); }
    // The server id the application's notification got, once the server has answered.
    bool shownOnServer(size_t count) {
        return waitUntil([&] { return server->notified.size() >= count; }) && (pump(50), true);
    }

    std::unique_ptr<DbusNotifications> plugin;

private:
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

    // The same id again updates that notification instead of adding one; a worker thread may ask,
    // and learns that the server took it.
    auto fromWorker = QtConcurrent::run([this] {
        return plugin->show(7, QStringLiteral("Water the beds"), QStringLiteral("Still due"),
                            QStringLiteral("reminder:7"));
    });
    ASSERT_TRUE(waitUntil([&] { return fromWorker.isFinished(); }));
    EXPECT_TRUE(fromWorker.result());
    ASSERT_TRUE(shownOnServer(2));
    EXPECT_EQ(server->notified[1].replacesId, first.answeredId);
    EXPECT_EQ(plugin->openCount(), 1);

    plugin->cancel(7);
    ASSERT_TRUE(waitUntil([&] { return !server->closed.empty(); }));
    EXPECT_EQ(server->closed, std::vector<uint>{first.answeredId});
    EXPECT_EQ(plugin->openCount(), 0);
}

TEST_F(DbusNotificationsTest, AWorkerLearnsThatTheServerRefused) {
    startServer();
    makePlugin();
    ASSERT_TRUE(plugin->initialize());
    server->refuse = true;
    auto fromWorker = QtConcurrent::run(
        [this] { return plugin->show(2, QStringLiteral("Sow beans"), QString(), QStringLiteral("p2")); });
    ASSERT_TRUE(waitUntil([&] { return fromWorker.isFinished(); }));
    EXPECT_FALSE(fromWorker.result());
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
    EXPECT_FALSE(plugin->show(1, QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("p")));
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
        EXPECT_FALSE(plugin.show(1, QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("p")));
        plugin.cancel(1);
        EXPECT_FALSE(plugin.isAvailable());
    }
    QDBusConnection::disconnectFromBus(name);
}

} // namespace
} // namespace vd
