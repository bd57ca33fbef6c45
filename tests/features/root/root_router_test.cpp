#include "features/root/app_providers.h"
#include "features/root/boot_gate.h"
#include "features/root/root_view.h"
#include "platform/clock.h"
#include "shared/crash_log.h"
#include "support/temp_database.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPromise>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace vd {
namespace {

void settle(int rounds = 6) {
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString shownText(QWidget* w) {
    QStringList texts;
    for (auto* label : w->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(u'\n');
}

class RootRouterTest : public ::testing::Test {
protected:
    std::vector<ProviderOverride> overridesWith(std::vector<ProviderOverride> extra = {}) {
        const QString path = m_db.path();
        std::vector<ProviderOverride> o{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); })};
        for (auto& e : extra)
            o.push_back(std::move(e));
        return o;
    }
    static ProviderOverride bootDone() { return bootTasksProvider.overrideWithValue(Unit{}); }
    // Waits until the router leaves the splash, or gives up.
    static void waitForRoute(RootView& view, const QString& route) {
        // Work runs on pool threads: give it time, not just an event-loop pass.
        for (int i = 0; i < 500 && view.router()->currentRoute() != route; ++i) {
            settle(1);
            QThread::msleep(10);
        }
    }
    test::TempDatabase m_db;
};

TEST_F(RootRouterTest, SplashWhileTheBootTasksRun) {
    QPromise<Unit> never;
    never.start();
    RootView view(nullptr, overridesWith({bootTasksProvider.overrideWith([&](Ref&) { return never.future(); })}));
    settle();
    EXPECT_EQ(view.router()->currentRoute(), QStringLiteral("splash"));
    never.finish();
}

TEST_F(RootRouterTest, EmptyDatabaseOpensTheWizard) {
    RootView view(nullptr, overridesWith({bootDone()}));
    waitForRoute(view, QStringLiteral("wizard"));
    EXPECT_EQ(view.router()->currentRoute(), QStringLiteral("wizard"));
}

TEST_F(RootRouterTest, AProfileOpensHomeAndARefreshKeepsIt) {
    m_db.db().execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('p1', 'Ana')"));
    RootView view(nullptr, overridesWith({bootDone()}));
    waitForRoute(view, QStringLiteral("home"));
    ASSERT_EQ(view.router()->currentRoute(), QStringLiteral("home"));
    QWidget* home = view.router()->currentScreen();
    EXPECT_TRUE(shownText(home).contains(QStringLiteral("Ana")));

    view.container().invalidate(userProfileProvider);
    settle(1);
    EXPECT_EQ(view.router()->currentRoute(), QStringLiteral("home"));
    waitForRoute(view, QStringLiteral("home"));
    settle();
    EXPECT_EQ(view.router()->currentScreen(), home); // same page: nothing rebuilt for an equal profile
}

TEST_F(RootRouterTest, AFailingProfileShowsTheErrorPageAndReachesTheCrashLog) {
    QTemporaryDir logDir;
    CrashLog::instance().initAt(logDir.filePath(QStringLiteral("crash.log")));
    auto failing = userProfileProvider.overrideWith([](Ref&) {
        return readyFuture([]() -> std::optional<UserProfileData> { throw std::runtime_error("disk is gone"); });
    });
    RootView view(nullptr, overridesWith({bootDone(), std::move(failing)}));
    waitForRoute(view, QStringLiteral("error"));
    ASSERT_EQ(view.router()->currentRoute(), QStringLiteral("error"));
    EXPECT_TRUE(shownText(view.router()->currentScreen()).contains(QStringLiteral("Failed to open database: disk is gone")));
    EXPECT_TRUE(CrashLog::instance().read().contains(QStringLiteral("| Provider error · userProfileProvider ===")));
    CrashLog::instance().detach();
}

TEST(BootGate, TheCycleWaitsForTheBootTasks) {
    BootGate::instance().reset();
    QObject context;
    int runs = 0;
    BootGate::instance().whenOpen(&context, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    BootGate::instance().open();
    EXPECT_EQ(runs, 1);
    BootGate::instance().whenOpen(&context, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
    BootGate::instance().open();
    EXPECT_EQ(runs, 2);
    BootGate::instance().reset();
}

} // namespace
} // namespace vd
