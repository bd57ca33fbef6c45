// The pending-notification pass through the real D-Bus plug-in, against a fake desktop server
// on a private bus.
#include "data/services/reminders/pending_notifications.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "support/fresh_notification_service.h"
#include "support/private_bus_test.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

namespace vd {
namespace {

class PendingNotificationsOverDbus : public test::PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        if (IsSkipped())
            return;
        m_previous = Platform::registry();
        Platform::setRegistry(&registry);
    }
    void TearDown() override {
        Platform::setRegistry(m_previous);
        NotificationService::instance().resetForTests();
        plugin.reset();
        PrivateBusTest::TearDown();
    }
    void makePlugin() {
        plugin = std::make_shared<DbusNotifications>(connect(QStringLiteral("app")));
        registry.add<NotificationsPlugin>(plugin);
    }
    // The pass runs off the UI thread, as it does in the program; the UI loop keeps running.
    void runPass() {
        auto pass = QtConcurrent::run([this] { _syncPendingNotifications(temp.db()); });
        ASSERT_TRUE(test::waitUntil([&] { return pass.isFinished(); }, 10000));
        test::pump(50);
    }
    ReminderStatus status() { return test::reminder(temp.db(), QStringLiteral("due"))->status; }

    PluginRegistry registry;
    std::shared_ptr<DbusNotifications> plugin;
    test::TempDatabase temp;
    test::FreshNotificationService service;

private:
    PluginRegistry* m_previous = nullptr;
};

TEST_F(PendingNotificationsOverDbus, ADueReminderIsShownOnceAndATapGivesItsPayload) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    makePlugin();
    service->ensureInitialized(); // on the UI thread, as the entry point does
    QStringList taps;
    service->setTapHandler([&](const QString& payload) { taps << payload; });
    test::addReminder(temp.db(), {.id = QStringLiteral("due"),
                                  .title = QStringLiteral("Inspect hive 2"),
                                  .scheduledFor = Clock::now().addSecs(-60),
                                  .body = QStringLiteral("Queen check")});

    runPass();
    ASSERT_EQ(server->notified.size(), 1u);
    EXPECT_EQ(server->notified[0].summary, QStringLiteral("Inspect hive 2"));
    EXPECT_EQ(server->notified[0].body, QStringLiteral("Queen check"));
    EXPECT_EQ(status(), ReminderStatus::fired);

    server->click(server->notified[0].answeredId);
    ASSERT_TRUE(test::waitUntil([&] { return !taps.isEmpty(); }));
    EXPECT_EQ(taps, QStringList{QStringLiteral("due")});

    runPass();
    EXPECT_EQ(server->notified.size(), 1u);
}

TEST_F(PendingNotificationsOverDbus, ARefusingServerLeavesTheReminderPending) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    server->refuse = true;
    makePlugin();
    service->ensureInitialized();
    test::addReminder(temp.db(), {.id = QStringLiteral("due"), .scheduledFor = Clock::now().addSecs(-60)});
    runPass();
    EXPECT_EQ(status(), ReminderStatus::pending);
    server->refuse = false;
    runPass();
    EXPECT_EQ(status(), ReminderStatus::fired);
    EXPECT_EQ(server->notified.size(), 1u);
}

TEST_F(PendingNotificationsOverDbus, WithoutADesktopServerItStaysSilent) {
    makePlugin();
    service->ensureInitialized();
    EXPECT_TRUE(service->isSilent());
    test::addReminder(temp.db(), {.id = QStringLiteral("due"), .scheduledFor = Clock::now().addSecs(-60)});
    runPass();
    EXPECT_EQ(status(), ReminderStatus::pending);
}

} // namespace
} // namespace vd
