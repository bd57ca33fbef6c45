// Pictures of the Tasks screens for a person to look at: set VD_SCREENSHOTS to a folder and run
// this suite; without it the tests are skipped.
#include "features/tasks/tasks_screen_fixture.h"

#include "features/tasks/new_task_screen.h"
#include "features/tasks/task_calendar_view.h"
#include "shared/segmented_button.h"
#include "support/screenshot_looks.h"

#include <QDir>
#include <functional>

namespace vd::test {
namespace {

class TasksScreenshots : public TasksScreenTest {
protected:
    void SetUp() override {
        folder = screenshotFolder();
        if (folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        TasksScreenTest::SetUp();
        addPlace(db(), QStringLiteral("farm"), QStringLiteral("Hill farm"), 1'600'000'000);
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Raised bed 1"));
        add({.id = QStringLiteral("r1"),
             .title = QStringLiteral("Water the dry beds"),
             .notes = QStringLiteral("[rainfed-2026-W20]"),
             .status = ReminderStatus::fired,
             .scheduledFor = kNow.addSecs(-7200),
             .body =
                 QStringLiteral("Rain-fed beds are 0.8 in short this week. Tomatoes and beans need it most."),
             .propertyId = QStringLiteral("home")});
        add({.id = QStringLiteral("r2"),
             .title = QStringLiteral("Inspect North hive"),
             .notes = QStringLiteral("[interval-h1-2026-W21]"),
             .scheduledFor = kNow.addDays(1),
             .body = QStringLiteral(
                 "It has been 15 days since the last inspection. Check the brood pattern and "
                 "look for queen cells before the main flow starts. More at https://example.org/bees "
                 "and in your hive notes.\nSecond line of notes."),
             .propertyId = QStringLiteral("farm"),
             .targetType = EntityType::hive,
             .targetId = QStringLiteral("h1")});
        add({.id = QStringLiteral("r3"),
             .title = QStringLiteral("Refill chicken waterer"),
             .notes = QStringLiteral("[user]"),
             .status = ReminderStatus::snoozed,
             .scheduledFor = kNow.addDays(1).addSecs(3600)});
        add({.id = QStringLiteral("r4"),
             .title = QStringLiteral("Turn the compost pile"),
             .notes = QStringLiteral("[compost-turn-b1]"),
             .scheduledFor = kNow.addDays(3)});
        add({.id = QStringLiteral("r5"),
             .title = QStringLiteral("Sow the next round of lettuce"),
             .notes = QStringLiteral("[succession-c1-p1]"),
             .scheduledFor = kNow.addDays(1).addSecs(7200),
             .targetType = EntityType::planting});
        add({.id = QStringLiteral("d1"),
             .title = QStringLiteral("Cover the peppers"),
             .status = ReminderStatus::completed,
             .completedAt = kNow.addDays(-1)});
    }
    // The Tasks screen with `then` done on it, in each look; built afresh for each, so that it
    // takes the look's language.
    void shoot(const QString& name, const std::function<void()>& then = {}) {
        for (const ScreenshotLook& look : kScreenshotLooks) {
            const QString language = QString::fromLatin1(look.language);
            LocalizationScope::install(language);
            window.setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
            window.resize(look.width, 800);
            navigator->resize(look.width, 800);
            openTasks();
            if (then)
                then();
            settleAll();
            EXPECT_TRUE(navigator->grab().save(QDir(folder).filePath(
                name + u'-' + QString::fromLatin1(look.suffix) + QStringLiteral(".png"))));
            navigator->popToRoot();
            settleAll();
        }
    }
    void showCalendar() {
        screen->setViewMode(RemindersScreen::ViewMode::calendar);
        settleAll();
        screen->calendarView()->selectDay(kNow.date().addDays(1), kNow.date());
        settleAll();
    }
    QString folder;
};

TEST_F(TasksScreenshots, List) {
    shoot(QStringLiteral("tasks-list"));
}

TEST_F(TasksScreenshots, Calendar) {
    shoot(QStringLiteral("tasks-calendar"), [this] { showCalendar(); });
}

TEST_F(TasksScreenshots, NewTask) {
    shoot(QStringLiteral("tasks-new"), [this] { screen->openNewTask(); });
}

} // namespace
} // namespace vd::test
