#include "data/db/connection.h"
#include "data/helpers/crash_log.h"
#include "data/services/startup/public/boot_gate.h"
#include "features/home/home_tab_pages.h"
#include "features/root/database_error_page.h"
#include "features/root/home_placeholder.h"
#include "features/root/root_route.h"
#include "features/root/root_view.h"
#include "features/root/splash_page.h"
#include "platform/asset_folder.h"
#include "platform/single_instance.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "support/sqlite_file_fixtures.h"
#include "support/temp_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocalServer>
#include <QPromise>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd {
namespace {

void settleRouter(int rounds = 6) {
    for (int i = 0; i < rounds; ++i) {
        DataThread::drain();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

QString shownText(QWidget* w) {
    QStringList texts;
    for (auto* label : w->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(u'\n');
}

// Pumps the event loop until `done` holds; pool threads need time, not just a pass.
template <class F> bool waitForRouter(F done, int maxMs = 10000) {
    for (int waited = 0; waited < maxMs && !done(); waited += 10) {
        settleRouter(1);
        QThread::msleep(10);
    }
    return done();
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
    static bool reaches(RootView& view, const QString& route) {
        return waitForRouter([&] { return view.router()->currentRoute() == route; });
    }
    // A locked file fails after the busy time-out: short, so that test does not wait out 5 s, yet
    // long enough that a loaded machine still sees the splash first. Set
    // before the file is opened, as the time-out is fixed when it opens.
    struct ShortBusyTimeout {
        ShortBusyTimeout() { Connection::setBusyTimeoutMs(1500); }
        ~ShortBusyTimeout() { Connection::setBusyTimeoutMs(saved); }
        int saved = Connection::busyTimeoutMs();
    } m_shortBusyTimeout;
    test::TempDatabase m_db;
};

TEST_F(RootRouterTest, SplashWhileTheBootTasksRun) {
    QPromise<Unit> never;
    never.start();
    RootView view(nullptr,
                  overridesWith({bootTasksProvider.overrideWith([&](Ref&) { return never.future(); })}));
    settleRouter();
    EXPECT_EQ(view.router()->currentRoute(), QStringLiteral("splash"));
    auto* splash = qobject_cast<SplashPage*>(view.router()->currentScreen());
    ASSERT_NE(splash, nullptr);
    // The shipped emblem is drawn, 132 pixels wide.
    EXPECT_TRUE(splash->showsBrandImage());
    auto* image = splash->findChild<QLabel*>(QStringLiteral("splashImage"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixmap().deviceIndependentSize().width(), SplashPage::kBrandImageWidth);
    never.finish();
}

TEST_F(RootRouterTest, EmptyDatabaseOpensTheWizard) {
    RootView view(nullptr, overridesWith({bootDone()}));
    EXPECT_TRUE(reaches(view, QStringLiteral("wizard")));
}

// The wizard mounts its page with the shell's factories; without it a placeholder says setup is
// not available yet.
TEST_F(RootRouterTest, TheMountedFirstRunPageShowsWhileNoProfileIsStored) {
    const HomeTabPages::ScopedForTesting pages;
    {
        RootView view(nullptr, overridesWith({bootDone()}));
        ASSERT_TRUE(reaches(view, QStringLiteral("wizard")));
        EXPECT_EQ(view.router()->currentScreen()->objectName(), QStringLiteral("wizardPlaceholder"));
    }
    HomeTabPages::mountFirstRun([](ProviderContainer&, QWidget* parent) {
        auto* page = new QWidget(parent);
        page->setObjectName(QStringLiteral("firstRunPage"));
        return page;
    });
    RootView view(nullptr, overridesWith({bootDone()}));
    ASSERT_TRUE(reaches(view, QStringLiteral("wizard")));
    EXPECT_EQ(view.router()->currentScreen()->objectName(), QStringLiteral("firstRunPage"));
}

// The page is built once; a refreshed profile with another name reaches it in place.
TEST_F(RootRouterTest, ARefreshedChangedProfileReachesTheHomePageInPlace) {
    // The plain placeholder shows the name; the real shell is mounted over it.
    const HomeTabPages::ScopedForTesting noShell;
    m_db.db().execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('p1', 'Ana')"));
    RootView view(nullptr, overridesWith({bootDone()}));
    ASSERT_TRUE(reaches(view, QStringLiteral("home")));
    auto* home = qobject_cast<HomePlaceholder*>(view.router()->currentScreen());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitForRouter([&] { return home->greeting().contains(QStringLiteral("Ana")); }));

    m_db.db().execute(QStringLiteral("UPDATE user_profile SET display_name = 'Bea' WHERE id = 'p1'"));
    view.container().invalidate(userProfileProvider);
    settleRouter(1);
    EXPECT_EQ(view.router()->currentRoute(), QStringLiteral("home")); // no splash during the refresh
    EXPECT_TRUE(waitForRouter([&] { return home->greeting().contains(QStringLiteral("Bea")); }));
    EXPECT_EQ(view.router()->currentScreen(), home);
}

TEST_F(RootRouterTest, AFailingProfileShowsTheErrorPageAndReachesTheCrashLog) {
    QTemporaryDir logDir;
    CrashLog::instance().initAt(logDir.filePath(QStringLiteral("crash.log")));
    auto failing = userProfileProvider.overrideWith([](Ref&) {
        return readyFuture(
            []() -> std::optional<UserProfileData> { throw std::runtime_error("disk is gone"); });
    });
    RootView view(nullptr, overridesWith({bootDone(), std::move(failing)}));
    ASSERT_TRUE(reaches(view, QStringLiteral("error")));
    EXPECT_TRUE(shownText(view.router()->currentScreen())
                    .contains(QStringLiteral("Failed to open database: disk is gone")));
    EXPECT_TRUE(
        CrashLog::instance().read().contains(QStringLiteral("| Provider error · userProfileProvider ===")));
    CrashLog::instance().detach();
}

// Another program holds the file: the splash shows while the open waits, then the error page
// says so, and Retry opens the file once the lock is gone.
TEST_F(RootRouterTest, ALockedFileShowsTheErrorPageAndRetrySucceedsOnceItIsReleased) {
    QTemporaryDir emptyAssets; // no catalogue to seed: the boot tasks stay quick
    ScopedAssetRoot assets(emptyAssets.path());
    BootGate::instance().reset();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(m_db.path().toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    RootView view(nullptr, overridesWith());
    // Without waiting for the data thread: the open waits there while the window shows the splash.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(view.router()->currentRoute(), QStringLiteral("splash"));
    ASSERT_TRUE(reaches(view, QStringLiteral("error")));
    auto* page = qobject_cast<DatabaseErrorPage*>(view.router()->currentScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->error().kind, StartupError::Kind::locked);
    EXPECT_TRUE(shownText(page).contains(QStringLiteral("Another program is using the garden file")));
    EXPECT_FALSE(BootGate::instance().isOpen()); // nothing else runs on a file that did not open

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    auto* retry = page->findChild<QPushButton*>(QStringLiteral("retryButton"));
    ASSERT_NE(retry, nullptr);
    retry->click();
    EXPECT_TRUE(reaches(view, QStringLiteral("wizard")));
    // The gate opens once the file's check finds it sound, which may end after the first page.
    EXPECT_TRUE(waitForRouter([] { return BootGate::instance().isOpen(); }));
    BootGate::instance().reset();
}

// Another window holds the guard but did not take this start over: the page says so, the file
// is never opened, and Retry runs this window once the other is gone.
TEST_F(RootRouterTest, AnotherWindowIsNamedAndTheFileStaysClosedUntilItIsGone) {
    QTemporaryDir emptyAssets;
    ScopedAssetRoot assets(emptyAssets.path());
    QTemporaryDir runtime;
    const QString name = runtime.filePath(QStringLiteral("guard"));
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(name));
    SingleInstance guard(name);
    ASSERT_EQ(guard.claim({}, 300), SingleInstance::Role::otherNotAnswering);
    SingleInstance::setCurrent(&guard);

    RootView view(nullptr, overridesWith());
    ASSERT_TRUE(reaches(view, QStringLiteral("error")));
    auto* page = qobject_cast<DatabaseErrorPage*>(view.router()->currentScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->error().kind, StartupError::Kind::anotherWindow);
    EXPECT_TRUE(shownText(page).contains(QStringLiteral("Verdamira is already open in another window.")));
    EXPECT_FALSE(QFile::exists(m_db.path()));

    silent.close();
    page->findChild<QPushButton*>(QStringLiteral("retryButton"))->click();
    EXPECT_TRUE(reaches(view, QStringLiteral("wizard")));
    EXPECT_TRUE(guard.isPrimary());
    SingleInstance::setCurrent(nullptr);
    BootGate::instance().reset();
}

// A damaged file: the page names it, offers no Retry, and a fresh start keeps the damaged file
// byte for byte under a dated name beside the new one.
TEST_F(RootRouterTest, ADamagedFileIsNamedKeptAndSetAsideForAFreshStart) {
    QTemporaryDir emptyAssets;
    ScopedAssetRoot assets(emptyAssets.path());
    BootGate::instance().reset();
    test::writeSqliteFile(m_db.path(), 120);
    test::damagePage(m_db.path());
    const QByteArray damaged = test::fileBytes(m_db.path());

    RootView view(nullptr, overridesWith());
    ASSERT_TRUE(reaches(view, QStringLiteral("error")));
    auto* page = qobject_cast<DatabaseErrorPage*>(view.router()->currentScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->error().kind, StartupError::Kind::damaged);
    EXPECT_TRUE(shownText(page).contains(m_db.path()));
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("retryButton"))->isHidden());
    EXPECT_EQ(test::fileBytes(m_db.path()), damaged);

    auto* fresh = page->findChild<QPushButton*>(QStringLiteral("startFreshButton"));
    ASSERT_NE(fresh, nullptr);
    ASSERT_FALSE(fresh->isHidden());
    fresh->click();
    EXPECT_TRUE(reaches(view, QStringLiteral("wizard")));
    const QStringList aside = QDir(m_db.folder()).entryList({QStringLiteral("garden.sqlite.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(test::fileBytes(m_db.folder() + u'/' + aside.first()), damaged);
    BootGate::instance().reset();
}

// A damaged file of this build, whose check runs beside the start: the start's writes are refused,
// and the page, the kept file and the fresh start are those of a damage found at the open.
TEST_F(RootRouterTest, ADamagedCurrentFileIsNamedAndNeverWrittenBeforeTheUserChooses) {
    // The shipped catalogue: the first start's seeding would write it into the file.
    ScopedAssetRoot assets(AssetFolder::sourceFolder());
    BootGate::instance().reset();
    const int root = test::writeCurrentFileWithFiller(m_db.path());
    ASSERT_GT(root, 1);
    test::damagePage(m_db.path(), root);
    const QByteArray damaged = test::fileBytes(m_db.path());

    RootView view(nullptr, overridesWith());
    ASSERT_TRUE(reaches(view, QStringLiteral("error")));
    auto* page = qobject_cast<DatabaseErrorPage*>(view.router()->currentScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->error().kind, StartupError::Kind::damaged);
    EXPECT_TRUE(shownText(page).contains(m_db.path()));
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("retryButton"))->isHidden());
    EXPECT_EQ(test::fileBytes(m_db.path()), damaged);
    // The background cycle, which writes, never starts on it.
    settleRouter();
    EXPECT_FALSE(BootGate::instance().isOpen());

    auto* fresh = page->findChild<QPushButton*>(QStringLiteral("startFreshButton"));
    ASSERT_NE(fresh, nullptr);
    fresh->click();
    EXPECT_TRUE(reaches(view, QStringLiteral("wizard")));
    // The fresh file's check passes: the cycle starts.
    EXPECT_TRUE(waitForRouter([] { return BootGate::instance().isOpen(); }));
    const QStringList aside = QDir(m_db.folder()).entryList({QStringLiteral("garden.sqlite.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(test::fileBytes(m_db.folder() + u'/' + aside.first()), damaged);
    BootGate::instance().reset();
}

// A file from a newer build: the page says so, offers nothing to press, and the file is unchanged.
TEST_F(RootRouterTest, AFileFromANewerBuildIsRefusedUnchanged) {
    QTemporaryDir emptyAssets;
    ScopedAssetRoot assets(emptyAssets.path());
    BootGate::instance().reset();
    test::writeSqliteFile(m_db.path(), 999);
    const QByteArray before = test::fileBytes(m_db.path());

    RootView view(nullptr, overridesWith());
    ASSERT_TRUE(reaches(view, QStringLiteral("error")));
    auto* page = qobject_cast<DatabaseErrorPage*>(view.router()->currentScreen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->error().kind, StartupError::Kind::newerVersion);
    EXPECT_TRUE(shownText(page).contains(QStringLiteral("made by a newer Verdamira")));
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("retryButton"))->isHidden());
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("startFreshButton"))->isHidden());
    EXPECT_EQ(test::fileBytes(m_db.path()), before);
    EXPECT_FALSE(BootGate::instance().isOpen());
    BootGate::instance().reset();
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
