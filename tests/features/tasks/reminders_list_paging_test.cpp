#include "features/tasks/tasks_screen_fixture.h"

#include <QScrollBar>
#include <QToolButton>

namespace vd::test {
namespace {

// An open list longer than a page: the list reads a page, more as the user scrolls, and still
// counts, highlights and dismisses over the whole list.
class RemindersListPagingTest : public TasksScreenTest {
protected:
    static constexpr int kCount = RemindersListPage::kPageRows * 2 + 50;
    static constexpr int kOverdue = RemindersListPage::kPageRows + 30;

    void SetUp() override {
        TasksScreenTest::SetUp();
        db().transaction([&] {
            for (int i = 0; i < kCount; ++i)
                add({.id = QStringLiteral("r%1").arg(i, 4, 10, QLatin1Char('0')),
                     .title = QStringLiteral("Task %1").arg(i),
                     .scheduledFor = kNow.addSecs(60 * (i - kOverdue))});
        });
    }
    static QString idAt(int i) { return QStringLiteral("r%1").arg(i, 4, 10, QLatin1Char('0')); }
};

TEST_F(RemindersListPagingTest, ReadsAPageAndMoreAsTheUserScrolls) {
    openTasks();
    auto* page = screen->activePage();
    EXPECT_EQ(page->model()->rowCount(), kCount);
    EXPECT_EQ(int(page->model()->reminders().size()), RemindersListPage::kPageRows);
    EXPECT_EQ(page->overdueLabel()->text(), QStringLiteral("%1 overdue").arg(kOverdue));

    QScrollBar* bar = page->view()->verticalScrollBar();
    bar->setValue(bar->maximum());
    settleAll();
    bar->setValue(bar->maximum());
    settleAll();
    EXPECT_EQ(page->model()->reminders(), TaskReminderQueries(db()).openReminders());
    EXPECT_FALSE(page->model()->isPartial());
}

TEST_F(RemindersListPagingTest, NewestFirstReadsFromTheOtherEnd) {
    openTasks();
    screen->sortButton()->click();
    settleAll();
    auto* page = screen->activePage();
    EXPECT_EQ(page->model()->rowCount(), kCount);
    EXPECT_EQ(page->model()->reminderAt(0).id, idAt(kCount - 1));
    EXPECT_EQ(page->model()->reminderAt(RemindersListPage::kPageRows - 1).id,
              idAt(kCount - RemindersListPage::kPageRows));
}

TEST_F(RemindersListPagingTest, AHighlightFarDownIsReadUpToAndScrolledTo) {
    const QString far = idAt(kCount - 10);
    openTasks(far);
    settleAll();
    auto* page = screen->activePage();
    const int row = page->model()->rowOf(far);
    ASSERT_EQ(row, kCount - 10);
    EXPECT_TRUE(page->model()->isHighlighted(row));
}

TEST_F(RemindersListPagingTest, DismissAllOverdueReachesTheRowsNotReadYet) {
    db().execute(
        QStringLiteral("UPDATE reminders SET scheduled_for = scheduled_for - 86400 * 30 WHERE id = ?"),
        {idAt(kCount - 1)}); // the last one by id comes first once overdue
    openTasks();
    auto* page = screen->activePage();
    page->dismissAllButton()->click();
    ASSERT_TRUE(clickInDialog("dismissAllDialog", "confirmAccept"));
    settleAll();
    EXPECT_EQ(snack(), QStringLiteral("Dismissed %1 tasks.").arg(kOverdue + 1));
    EXPECT_EQ(TaskReminderQueries(db()).openReminderCount(), kCount - kOverdue - 1);
    EXPECT_EQ(statusOf(idAt(kCount - 1)), ReminderStatus::dismissed);
    EXPECT_FALSE(page->overdueLabel()->isVisible());
}

} // namespace
} // namespace vd::test
