#include "features/home/home_screen.h"
#include "features/home/home_test_support.h"
#include "features/tasks/reminders_screen.h"
#include "features/tasks/tasks_tab.h"
#include "shared/segmented_button.h"

#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace vd::test {
namespace {

class TasksTabTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        forgetTasksTabChoice();
        HomeTabPages::mount(HomeTab::tasks,
                            [](const UserProfileData&, QWidget* parent) { return tasksTabPage(parent); });
        addProfile();
    }
    void TearDown() override {
        forgetTasksTabChoice();
        HomeFixture::TearDown();
    }
    static RemindersScreen* tasksIn(HomeScreen& home) {
        QWidget* tab = home.currentTabScreen();
        if (auto* screen = qobject_cast<RemindersScreen*>(tab))
            return screen;
        return tab ? tab->findChild<RemindersScreen*>() : nullptr;
    }
};

// The shell builds the tab anew when the window turns narrow or wide: the calendar the user
// chose, the order and the list's tab stay as they were.
TEST_F(TasksTabTest, TheChosenViewSurvivesASwitchBetweenWideAndNarrow) {
    auto home = std::make_unique<HomeScreen>(profile(), nullptr, &container());
    home->resize(1280, 800);
    home->show();
    home->selectTab(3); // Home, Plants, Insights, Tasks
    settle();
    RemindersScreen* wide = tasksIn(*home);
    ASSERT_TRUE(wide);
    wide->sortButton()->click();
    wide->tabs()->setCurrentIndex(1);
    wide->modeSwitch()->findChild<QAbstractButton*>(QStringLiteral("tasksModeCalendar"))->click();
    ASSERT_EQ(wide->viewMode(), RemindersScreen::ViewMode::calendar);

    for (int width : {700, 1280}) {
        SCOPED_TRACE(width);
        home->resize(width, 800);
        settle();
        RemindersScreen* rebuilt = tasksIn(*home);
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(rebuilt->viewMode(), RemindersScreen::ViewMode::calendar);
        EXPECT_TRUE(rebuilt->calendarView());
        EXPECT_FALSE(rebuilt->oldestFirst());
        EXPECT_EQ(rebuilt->tabs()->currentIndex(), 1);
    }
    // Back to the list: that is kept too.
    tasksIn(*home)->modeSwitch()->findChild<QAbstractButton*>(QStringLiteral("tasksModeList"))->click();
    home->resize(700, 800);
    settle();
    EXPECT_EQ(tasksIn(*home)->viewMode(), RemindersScreen::ViewMode::list);
}

} // namespace
} // namespace vd::test
