// A click on a reminder's desktop notification, through the real D-Bus plug-in and a fake desktop
// server on a private bus, with the program's start-up wiring: the Tasks area's tap routing and the
// router of outside links.
#include "data/services/reminders/pending_notifications.h"
#include "features/links/link_router.h"
#include "features/tasks/reminders_list_page.h"
#include "features/tasks/reminders_screen.h"
#include "features/tasks/tasks_tab.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/snack_bar.h"
#include "support/fresh_notification_service.h"
#include "support/plant_container.h"
#include "support/private_bus_test.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

namespace vd {
namespace {

// The clock is fixed here, so whether a reminder is due does not depend on the day the test runs.
const QDateTime kTapNow(QDate(2026, 5, 20), QTime(10, 0));

// Holds the window, the database and the service wiring for a tap test. Members are destroyed in
// reverse order, so the container goes before the window and before the database whose path it was
// given.
class NotificationTapOverDbus : public test::PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        // A skip in the base class returns only from the base's own SetUp, so it has to be asked
        // for here. navigator then stays null, which TearDown reads as "nothing was installed".
        if (IsSkipped())
            return;
        m_previous = Platform::registry();
        Platform::setRegistry(&registry);
        LocalizationScope::install(QStringLiteral("en"));
        window.resize(1280, 800);
        navigator = new Navigator(&window);
        navigator->resize(window.size());
        navigator->setRootPage(new Page(QStringLiteral("Home")));
        Navigator::setRoot(navigator);
        messenger = new SnackBarMessenger(&window);
        SnackBarMessenger::setRoot(messenger);
        container = test::plantContainer(temp.path());
        ProviderContainer::setCurrent(container.get());
        window.show();
    }
    void TearDown() override {
        if (navigator) {
            // Pages above the root leave first, while the navigator, messenger and container they
            // may use are still installed.
            navigator->popToRoot();
            Navigator::setRoot(nullptr);
            SnackBarMessenger::setRoot(nullptr);
            ProviderContainer::setCurrent(nullptr);
            LocalizationScope::clear();
            Platform::setRegistry(m_previous);
        }
        // Runs after a skipped set-up too. The service is reset before the plug-in is released,
        // and the plug-in is released before the bus is taken down.
        NotificationService::instance().resetForTests();
        plugin.reset();
        PrivateBusTest::TearDown();
    }
    // The pass that shows due reminders runs off the UI thread, as in the program.
    void showDueReminders() {
        auto pass = QtConcurrent::run([this] { _syncPendingNotifications(temp.db()); });
        // A fatal failure here leaves only this helper, which is why the caller wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(test::waitUntil([&] { return pass.isFinished(); }, 10000));
        test::pump(50);
    }
    RemindersScreen* tasksOnTop() const {
        // Null while another page is on top, so the result can be polled until the tap has been
        // routed.
        Page* top = navigator->top();
        return top && top->objectName() == QLatin1String("tasksPage") ? top->findChild<RemindersScreen*>()
                                                                      : nullptr;
    }

    PluginRegistry registry;
    std::shared_ptr<DbusNotifications> plugin;
    test::TempDatabase temp;
    test::FreshNotificationService service;
    ScopedClock clock{kTapNow};
    QWidget window;
    Navigator* navigator = nullptr;
    SnackBarMessenger* messenger = nullptr;
    std::unique_ptr<ProviderContainer> container;

private:
    PluginRegistry* m_previous = nullptr;
};

TEST_F(NotificationTapOverDbus, ATapBringsTheWindowForwardWithTheTaskHighlightedOverWhateverShows) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    plugin = std::make_shared<DbusNotifications>(connect(QStringLiteral("app")));
    // Registered before ensureInitialized() below, so the service starts with this plug-in in
    // place.
    registry.add<NotificationsPlugin>(plugin);
    // As at start-up: the Tasks area routes taps when the library loads, then the shell makes its
    // router of outside links.
    routeNotificationTapsToTasks();
    LinkRouter links(*container);
    service->ensureInitialized();
    // Scheduled for 09:59 against a clock of 10:00, so the pass finds it due.
    test::addReminder(temp.db(), {.id = QStringLiteral("water"),
                                  .title = QStringLiteral("Water the beans"),
                                  .notes = QStringLiteral("[user]"),
                                  .scheduledFor = kTapNow.addSecs(-60)});
    ASSERT_NO_FATAL_FAILURE(showDueReminders());
    ASSERT_EQ(server->notified.size(), 1u);

    navigator->push(new Page(QStringLiteral("Wizard")));
    // Minimized on purpose: the last check then shows that the tap itself restored the window.
    window.setWindowState(Qt::WindowMinimized);
    server->click(server->notified[0].answeredId);

    // The click travels over the bus, so its effect is waited for and not expected at once.
    ASSERT_TRUE(test::waitUntil([&] { return tasksOnTop() != nullptr; })) << "the tap opened nothing";
    // Home, Wizard and Tasks make three; a depth of two would mean the Wizard had been replaced.
    EXPECT_EQ(navigator->depth(), 3) << "over the page that showed";
    EXPECT_EQ(navigator->top()->title(), QStringLiteral("Tasks"));
    EXPECT_EQ(tasksOnTop()->activePage()->highlightId(), QStringLiteral("water"));
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized) << "the window comes forward";
}

} // namespace
} // namespace vd
