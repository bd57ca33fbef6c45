#pragma once

#include "data/repositories/user_profile_repository.h"
#include "data/services/startup/public/boot_gate.h"
#include "data/services/startup/public/startup_services.h"
#include "features/home/home_services.h"
#include "features/home/home_tab_pages.h"
#include "l10n/localization_scope.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "shared/snack_bar.h"
#include "support/fake_plugins.h"
#include "support/temp_database.h"

#include <QCoreApplication>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace vd::test {

// A real database file, a provider container on it, a root navigator with a snack-bar host,
// fake platform plug-ins, and the shell's registrations and service slots emptied for the test.
class HomeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationScope::install(QStringLiteral("en"));
        const QString path = m_db.path();
        m_container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); })});
        ProviderContainer::setCurrent(m_container.get());
        m_rootHost = std::make_unique<QWidget>();
        m_rootHost->resize(1280, 800);
        m_navigator = new Navigator(m_rootHost.get());
        Navigator::setRoot(m_navigator);
        m_messenger = new SnackBarMessenger(m_rootHost.get());
        SnackBarMessenger::setRoot(m_messenger);
        m_savedServices = HomeServices::instance();
        HomeServices::instance() = {};
        m_savedStartup = StartupServices::instance();
        StartupServices::instance() = {};
        m_gateWasOpen = BootGate::instance().isOpen();
        BootGate::instance().open();
    }
    void TearDown() override {
        m_rootHost.reset();
        m_container.reset();
        ProviderContainer::setCurrent(nullptr);
        HomeServices::instance() = m_savedServices;
        StartupServices::instance() = m_savedStartup;
        LocalizationScope::clear();
        if (!m_gateWasOpen)
            BootGate::instance().reset();
    }

    GardenDatabase& db() { return m_db.db(); }
    ProviderContainer& container() { return *m_container; }

    void addProfile(bool bees = false, bool chickens = false, bool others = false,
                    const QString& name = QStringLiteral("Ana")) {
        db().execute(
            QStringLiteral(
                "INSERT INTO user_profile (id, display_name, has_bees, has_chickens, has_other_animals) "
                "VALUES ('profile', ?, ?, ?, ?)"),
            {name, std::int64_t{bees}, std::int64_t{chickens}, std::int64_t{others}});
    }
    UserProfileData profile() { return *UserProfileRepository(db()).loadActiveLocationProfile(); }

    // Lets work on the pool threads and the data thread, and the coalesced notifications, land.
    static void settle(int rounds = 4) {
        for (int i = 0; i < rounds; ++i) {
            DataThread::drain();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
    }
    // Settles until `done` holds, or gives up after about two seconds.
    static bool settleUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400; ++i) {
            if (done())
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        return done();
    }
    QString snackText() const { return m_messenger->current() ? m_messenger->current()->text() : QString(); }

    FakePlatform m_platform;
    HomeTabPages::ScopedForTesting m_pages;

private:
    TempDatabase m_db;
    std::unique_ptr<ProviderContainer> m_container;
    std::unique_ptr<QWidget> m_rootHost;
    Navigator* m_navigator = nullptr;
    SnackBarMessenger* m_messenger = nullptr;
    HomeServices m_savedServices;
    StartupServices m_savedStartup;
    bool m_gateWasOpen = false;
};

} // namespace vd::test
