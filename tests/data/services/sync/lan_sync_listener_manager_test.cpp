#include "data/services/sync/lan_sync_service.h"
#include "data/services/sync/public/lan_sync_listener_manager.h"

#include "support/fake_plugins.h"
#include "support/temp_database.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vd::test {
namespace {

class LanSyncListenerManagerTest : public ::testing::Test {
protected:
    LanSyncListenerManager::Starter starter() {
        return [this](std::function<void(const QString&)> onPaired,
                      std::function<void()> onChanged) -> std::unique_ptr<LanSyncListenerHandle> {
            ++starts;
            this->onPaired = onPaired;
            if (duringStart)
                duringStart();
            if (failStarts)
                throw std::runtime_error("No port could be bound");
            LanSyncDeps deps{&database.db(), ProtectedSecrets(secrets, nullptr),     preferences, nullptr,
                             nullptr,        {QHostAddress(QHostAddress::LocalHost)}};
            return LanSyncService(deps).startListener(onPaired, onChanged);
        };
    }
    std::unique_ptr<LanSyncListenerManager> make() {
        return std::make_unique<LanSyncListenerManager>(starter(), preferences);
    }

    FakePlatform platform;
    TempDatabase database;
    std::shared_ptr<FakeSecretStore> secrets = std::make_shared<FakeSecretStore>();
    std::shared_ptr<FakePreferences> preferences = std::make_shared<FakePreferences>();
    int starts = 0;
    bool failStarts = false;
    std::function<void()> duringStart;
    std::function<void(const QString&)> onPaired;
};

TEST_F(LanSyncListenerManagerTest, RunsExactlyWhileSwitchedOnAndResumed) {
    auto manager = make();
    EXPECT_FALSE(manager->enabled());
    EXPECT_EQ(manager->handle(), nullptr);
    EXPECT_EQ(starts, 0);

    manager->didChangeAppLifecycleState(AppLifecycle::hidden);
    manager->setEnabled(true);
    EXPECT_EQ(preferences->getBool(LanSyncListenerManager::kEnabledKey), true);
    EXPECT_EQ(manager->handle(), nullptr);
    manager->didChangeAppLifecycleState(AppLifecycle::resumed);
    ASSERT_NE(manager->handle(), nullptr);
    const QString code = manager->handle()->code();

    // Twice on: one listener, no second notification.
    QSignalSpy changed(manager.get(), &LanSyncListenerManager::changed);
    manager->setEnabled(true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(starts, 1);

    // Focus loss keeps the listener and its code; minimising stops it; coming back draws a new run.
    manager->didChangeAppLifecycleState(
        LanSyncListenerManager::lifecycleOf(Qt::ApplicationInactive, /*minimised=*/false));
    ASSERT_NE(manager->handle(), nullptr);
    EXPECT_EQ(manager->handle()->code(), code);
    manager->didChangeAppLifecycleState(LanSyncListenerManager::lifecycleOf(Qt::ApplicationInactive, true));
    EXPECT_EQ(manager->handle(), nullptr);
    manager->didChangeAppLifecycleState(AppLifecycle::resumed);
    ASSERT_NE(manager->handle(), nullptr);
    EXPECT_EQ(starts, 2);

    manager->setEnabled(false);
    EXPECT_EQ(manager->handle(), nullptr);
    EXPECT_EQ(preferences->getBool(LanSyncListenerManager::kEnabledKey), false);
    // The stored switch starts the next launch's listener.
    manager->setEnabled(true);
    manager.reset();
    auto next = make();
    EXPECT_TRUE(next->enabled());
    EXPECT_NE(next->handle(), nullptr);
}

TEST_F(LanSyncListenerManagerTest, AFailedStartKeepsTheSwitchAndTheErrorUntilTheNextTransition) {
    auto manager = make();
    failStarts = true;
    manager->setEnabled(true);
    EXPECT_TRUE(manager->enabled());
    EXPECT_EQ(manager->handle(), nullptr);
    EXPECT_EQ(manager->lastError(), QStringLiteral("No port could be bound"));
    failStarts = false;
    manager->didChangeAppLifecycleState(AppLifecycle::paused);
    manager->didChangeAppLifecycleState(AppLifecycle::resumed);
    EXPECT_NE(manager->handle(), nullptr);
    EXPECT_EQ(manager->lastError(), std::nullopt);
}

TEST_F(LanSyncListenerManagerTest, OverlappingChangesLeaveAtMostOneListenerAndOnlyWhenItShouldRun) {
    auto manager = make();
    // Switched off while the start is under way: nothing is left running.
    duringStart = [&] { manager->setEnabled(false); };
    manager->setEnabled(true);
    EXPECT_EQ(manager->handle(), nullptr);
    EXPECT_FALSE(manager->enabled());
    // A second start asked for during a start adds none.
    duringStart = [&] {
        manager->didChangeAppLifecycleState(AppLifecycle::hidden);
        manager->didChangeAppLifecycleState(AppLifecycle::resumed);
    };
    manager->setEnabled(true);
    EXPECT_NE(manager->handle(), nullptr);
    EXPECT_EQ(starts, 2);
}

TEST_F(LanSyncListenerManagerTest, AnnouncesPairedDevicesUntilDisposed) {
    auto manager = make();
    manager->setEnabled(true);
    QSignalSpy paired(manager.get(), &LanSyncListenerManager::pairCompleted);
    QSignalSpy changed(manager.get(), &LanSyncListenerManager::changed);
    onPaired(QStringLiteral("device-b"));
    ASSERT_EQ(paired.count(), 1);
    EXPECT_EQ(paired.at(0).at(0).toString(), QStringLiteral("device-b"));
    EXPECT_EQ(changed.count(), 1);
    manager->dispose();
    EXPECT_EQ(manager->handle(), nullptr);
    onPaired(QStringLiteral("late"));
    EXPECT_EQ(paired.count(), 1);
}

} // namespace
} // namespace vd::test
