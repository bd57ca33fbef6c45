/*
 * Connects the Tasks screen to the home shell and to notification taps. Static initialisers at the
 * end mount the tab, install the tap handler and offer the weekly digest, so loading the library
 * sets them up. Each tab page starts from one shared view choice and writes changes back to it,
 * while a tap goes through the UI thread's event queue, pushes a separate page and then brings the
 * window forward.
 */
#include "features/tasks/tasks_tab.h"

#include "data/services/notifications/public/notifications_api.h"
#include "data/services/tasks/public/tasks_api.h"
#include "features/home/home_tab_pages.h"
#include "features/tasks/reminders_screen.h"
#include "l10n/app_localizations.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/ui_texts.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vd {

void openTasksPage(std::optional<QString> payload) {
    auto* page = new Page(AppLocalizations::ofOrTemplate().tasksTitle());
    page->setObjectName(QStringLiteral("tasksPage"));
    // Read before the payload is moved from, as the order in which constructor arguments are
    // evaluated is not fixed.
    const bool autoOpen = payload.has_value();
    page->setBody(new RemindersScreen(std::move(payload), autoOpen, nullptr, page));
    HomeTabPages::pushFromShell(page);
}

namespace {
// A tap on a notification asks to see the task: the window comes forward, minimised or not.
void raiseMainWindow() {
    Navigator* navigator = Navigator::root();
    if (!navigator)
        return;
    QWidget* window = navigator->window();
    // Only the minimised bit is cleared, so a window that was minimised and maximised comes back
    // maximised.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

void routeNotificationTapsToTasks() {
    // The one owner of the tap handler: nothing else may replace it.
    NotificationsApi::setTapHandler([](const QString& payload) {
        // The desktop may answer on any thread; pages open on the UI thread.
        if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [payload] {
                    openTasksPage(payload.isEmpty() ? std::nullopt : std::optional<QString>(payload));
                    raiseMainWindow();
                },
                Qt::QueuedConnection);
    });
}

QFuture<Result<WeeklyDigest>> thisWeekDigest(TasksApi& tasks) {
    return tasks.weeklyDigest();
}

namespace {
RemindersScreen::ViewChoice& keptChoice() {
    static RemindersScreen::ViewChoice choice;
    return choice;
}
} // namespace

QWidget* tasksTabPage(QWidget* parent, ProviderContainer* container) {
    auto* screen = new RemindersScreen(std::nullopt, false, container, parent);
    // Applied before the signal is connected, so restoring the choice does not write it back.
    screen->setViewChoice(keptChoice());
    QObject::connect(screen, &RemindersScreen::viewChoiceChanged, screen,
                     [screen] { keptChoice() = screen->viewChoice(); });
    return screen;
}

void forgetTasksTabChoice() {
    keptChoice() = {};
}

namespace {
const bool kTasksTabMounted = HomeTabPages::mount(
    HomeTab::tasks, [](const UserProfileData&, QWidget* parent) { return tasksTabPage(parent); });
// The comma expression runs the void call and gives the constant its value.
const bool kTapsRouted = (routeNotificationTapsToTasks(), true);
const bool kDigestOffered = HomeTabPages::mountWeeklyDigest(thisWeekDigest);
} // namespace

} // namespace vd
