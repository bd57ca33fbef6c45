// A restore through the settings rows of the real shell, in the real window: a backup that turns
// an area off (or on) rebuilds the shell's tabs under the page that restored it.
#include "data/services/backup/export_service.h"
#include "features/backup/restore_flows.h"
#include "features/home/home_screen.h"
#include "features/root/root_view.h"
#include "platform/file_picker.h"
#include "platform/folders_plugin.h"
#include "shared/loading_dialog.h"
#include "shared/navigator.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "shared/snack_bar.h"
#include "support/fake_plugins.h"
#include "support/modal_driver.h"
#include "support/temp_database.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace vd {
namespace {

using Answers = test::ModalAnswers;

class PickedFile : public FilePicker {
public:
    std::optional<QString> pickSaveFile(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> pickFolder(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> pickOpenFile(QWidget*, const QString&, const QStringList&) override {
        return file;
    }
    std::optional<QString> file;
};

void settleShell(int rounds = 4) {
    for (int i = 0; i < rounds; ++i) {
        DataThread::drain();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

template <class F> bool waitForShell(F done, int maxMs = 20000) {
    for (int waited = 0; waited < maxMs && !done(); waited += 10) {
        settleShell(1);
        QThread::msleep(8);
    }
    return done();
}

class RestoreOverShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& folder : {m_folders->temporary(), m_folders->documents(), m_folders->downloads()})
            QDir().mkpath(folder);
        m_platform.registry.add<FoldersPlugin>(m_folders);
        m_platform.registry.add<FilePicker>(m_picker);
        db().execute(QStringLiteral(
            "INSERT INTO user_profile (id, display_name, has_bees, has_chickens, has_other_animals) "
            "VALUES ('profile', 'Ana', 0, 1, 0)"));
        db().execute(
            QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status, kind, latitude, "
                           "longitude, country_code) VALUES ('home', 'profile', 'Bracken Hollow', "
                           "'active', 'homestead', 44.47, -73.21, 'US')"));
        db().execute(QStringLiteral("INSERT INTO flocks (id, name) VALUES ('f1', 'Layers')"));
    }
    void TearDown() override { SnackBarMessenger::setRoot(nullptr); }

    GardenDatabase& db() { return m_db.db(); }

    // The garden as it is now, as a backup file of its own.
    QString backupNow(const QString& name) {
        const QString built = ExportService(db()).exportAllToZip();
        const QString path = m_files.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::rename(built, path));
        return path;
    }

    std::unique_ptr<RootView> openShell() {
        const QString path = m_db.path();
        auto view = std::make_unique<RootView>(
            nullptr, std::vector<ProviderOverride>{databaseProvider.overrideWith([path](Ref&) {
                                                       return std::make_shared<GardenDatabase>(path);
                                                   }),
                                                   bootTasksProvider.overrideWithValue(Unit{})});
        view->resize(1280, 800);
        view->show();
        EXPECT_TRUE(waitForShell([&] { return HomeScreen::current() != nullptr; }));
        return view;
    }

    // The two ways the settings rows restore a file.
    enum class Way {
        pickBackupFile,      // Settings → Backups and restore points → Pick a backup file → Replace
        restoreFromBackupRow // Settings → Data & backup → Restore from backup → Replace
    };

    void restoreThroughSettings(const QString& file, Way way = Way::pickBackupFile) {
        m_picker->file = file;
        HomeScreen* home = HomeScreen::current();
        ASSERT_TRUE(home);
        home->findChild<QAbstractButton*>(QStringLiteral("homeSettings"))->click();
        const QString rowName = way == Way::pickBackupFile ? QStringLiteral("restorePointsRow")
                                                           : QStringLiteral("restoreFromBackupRow");
        QAbstractButton* row = nullptr;
        ASSERT_TRUE(waitForShell([&] {
            row = HomeScreen::current()->findChild<QAbstractButton*>(rowName);
            return row != nullptr;
        }));
        QAbstractButton* pick = row;
        if (way == Way::pickBackupFile) {
            row->click();
            ASSERT_TRUE(waitForShell([&] {
                pick = HomeScreen::current()->findChild<QAbstractButton*>(QStringLiteral("pickBackupFile"));
                return pick != nullptr;
            }));
        }
        Answers driver({{RestoreFlows::kConfirmName, {Answers::click("confirmAccept")}}});
        pick->click();
        ASSERT_TRUE(waitForShell([&] { return driver.used(); }))
            << driver.shown().join(u' ').toStdString() << " / "
            << (SnackBarMessenger::root() && SnackBarMessenger::root()->current()
                    ? SnackBarMessenger::root()->current()->text().toStdString()
                    : std::string());
    }

    QString snackText(RootView& view) const {
        auto* bar = view.messenger()->current();
        return bar ? bar->text() : QString();
    }

    test::FakePlatform m_platform;
    test::TempDatabase m_db;
    QTemporaryDir m_root;
    QTemporaryDir m_files;
    std::shared_ptr<test::FakeFolders> m_folders = std::make_shared<test::FakeFolders>(m_root.path());
    std::shared_ptr<PickedFile> m_picker = std::make_shared<PickedFile>();
};

// Bees off in the backup, on in the garden, and the way back, by both ways the settings rows
// restore a file: each restore changes the tabs under the page that ran it, and ends on the new
// shell with its message under the window.
TEST_F(RestoreOverShellTest, ARestoreThatChangesTheTabsEndsOnTheNewShellWithItsMessage) {
    const QString beesOff = backupNow(QStringLiteral("bees-off.zip"));
    db().execute(QStringLiteral("UPDATE user_profile SET has_bees = 1"));
    const QString beesOn = backupNow(QStringLiteral("bees-on.zip"));
    auto view = openShell();
    ASSERT_EQ(HomeScreen::current()->tabs().size(), 6u);
    // The user looks at another window while the restore runs (or no window manager activates
    // this one): the focus is moved by no activation then.
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_TRUE(waitForShell([&] { return !view->isActiveWindow(); }));

    const struct {
        const char* what;
        Way way;
        const char* told; // what the message says, after "Restored <n>"
    } ways[] = {
        {"Pick a backup file", Way::pickBackupFile, " records from the backup."},
        {"Restore from backup", Way::restoreFromBackupRow, " records from the backup."},
    };
    for (const auto& way : ways)
        for (const auto& [file, tabs] :
             {std::pair{beesOff, std::size_t{5}}, std::pair{beesOn, std::size_t{6}}}) {
            SCOPED_TRACE(std::string(way.what) + ' ' + file.toStdString());
            // The message of the restore before has gone.
            if (SnackBarView* earlier = view->messenger()->current())
                earlier->close();
            ASSERT_TRUE(waitForShell([&] { return snackText(*view).isEmpty(); }));
            restoreThroughSettings(file, way.way);
            ASSERT_TRUE(waitForShell([&] {
                return snackText(*view).startsWith(QStringLiteral("Restored "));
            })) << snackText(*view).toStdString();
            EXPECT_TRUE(snackText(*view).contains(QLatin1String(way.told))) << snackText(*view).toStdString();
            ASSERT_TRUE(waitForShell(
                [&] { return HomeScreen::current() && HomeScreen::current()->tabs().size() == tabs; }));
            // The message sits under the real window, over the shell.
            SnackBarView* bar = view->messenger()->current();
            ASSERT_TRUE(bar);
            EXPECT_EQ(bar->window(), view.get());
            EXPECT_TRUE(bar->isVisible());
            settleShell(20);
            EXPECT_FALSE(view->findChild<LoadingDialog*>());
            EXPECT_TRUE(view->isVisible());
            // The window's keyboard focus names a widget that still lives: one it lost with the old
            // shell crashes the next layout pass or snack bar.
            QWidget* focus = view->focusWidget();
            EXPECT_TRUE(!focus || QApplication::allWidgets().contains(focus));
        }
}

// A file holding a value no reader takes ("soon" as the profile's time) cannot open; the page that
// says so offers the restore points, newest first, and re-applying one opens the garden again.
TEST_F(RestoreOverShellTest, AFileThatCannotBeReadOffersTheWayBackToARestorePoint) {
    ASSERT_TRUE(ExportService(db()).writeRestorePoint());
    db().execute(QStringLiteral("UPDATE user_profile SET updated_at = 'soon'"));
    const QString path = m_db.path();
    RootView view(nullptr, std::vector<ProviderOverride>{databaseProvider.overrideWith([path](Ref&) {
                                                             return std::make_shared<GardenDatabase>(path);
                                                         }),
                                                         bootTasksProvider.overrideWithValue(Unit{})});
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(waitForShell([&] { return view.router()->currentRoute() == QStringLiteral("error"); }));
    auto* back = view.findChild<QAbstractButton*>(QStringLiteral("errorRestorePoints"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isVisible());
    auto* bin = view.findChild<QAbstractButton*>(QStringLiteral("errorRecentlyDeleted"));
    ASSERT_TRUE(bin);
    EXPECT_TRUE(bin->isVisible());
    back->click();
    QAbstractButton* tile = nullptr;
    ASSERT_TRUE(waitForShell([&] {
        tile = view.findChild<QAbstractButton*>(QStringLiteral("backupTile"));
        return tile != nullptr && tile->isVisible();
    }));
    // It ends as every restore of a file does: the dialog that says what came back.
    QString told;
    Answers driver({{RestoreFlows::kConfirmName, {Answers::click("confirmAccept")}},
                    {RestoreFlows::kCompleteName, {[&](QWidget* dialog) {
                         if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("dialogMessage")))
                             told = label->text();
                         Answers::click("confirmAccept")(dialog);
                     }}}});
    tile->click();
    ASSERT_TRUE(waitForShell([&] { return driver.used(); })) << driver.shown().join(u' ').toStdString();
    EXPECT_TRUE(waitForShell([&] { return view.router()->currentRoute() == QStringLiteral("home"); }))
        << view.router()->currentRoute().toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Restored "))) << told.toStdString();
}

} // namespace
} // namespace vd
