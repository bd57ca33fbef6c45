#include "features/tasks/tasks_screen_fixture.h"

#include "data/services/tasks/task_reminder_queries.h"

#include <QScrollBar>
#include <QToolButton>
#include <functional>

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

// Scrolls the list to its end, a window at a time, the way a person drags the bar down.
void scrollToEnd(RemindersListPage* page, const std::function<void()>& settle) {
    QScrollBar* bar = page->view()->verticalScrollBar();
    for (int i = 0; i < 20 && page->model()->isPartial(); ++i) {
        bar->setValue(bar->maximum());
        settle();
    }
}

TEST_F(RemindersListPagingTest, ScrolledToTheEndInEitherOrderItHoldsTheWholeListInOrder) {
    openTasks();
    for (const bool newestFirst : {false, true}) {
        if (newestFirst) {
            screen->sortButton()->click();
            settleAll();
        }
        auto* page = screen->activePage();
        scrollToEnd(page, [&] { settleAll(); });
        std::vector<Reminder> expected = TaskReminderQueries(db()).openReminders();
        if (newestFirst)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(idsIn(page->model()), idsIn(expected)) << newestFirst;
        EXPECT_TRUE(page->model()->reminders() == expected) << newestFirst;
        EXPECT_EQ(page->model()->rowCount(), kCount);
        EXPECT_EQ(page->overdueLabel()->text(), QStringLiteral("%1 overdue").arg(kOverdue));
    }
}

// Writes anywhere in a list read window by window show at once, in the places the whole list has them.
TEST_F(RemindersListPagingTest, WritesInAnyWindowShowAtOnceWhereTheWholeListHasThem) {
    openTasks();
    auto* page = screen->activePage();
    scrollToEnd(page, [&] { settleAll(); });
    ASSERT_FALSE(page->model()->isPartial());
    struct Case {
        const char* name;
        std::function<void()> write;
        int count;
    } cases[] = {
        {"a late one moves to the front",
         [&] {
             db().reminders().update(RemindersCompanion{.scheduledFor = kNow.addDays(-40)},
                                     QStringLiteral("id = ?"), {idAt(kCount - 3)});
         },
         kCount},
        {"one in the middle is finished",
         [&] {
             db().reminders().update(RemindersCompanion{.status = ReminderStatus::completed},
                                     QStringLiteral("id = ?"), {idAt(kCount / 2)});
         },
         kCount - 1},
        {"one is added in the second window",
         [&] {
             add({.id = QStringLiteral("added"),
                  .scheduledFor = kNow.addSecs(60 * (RemindersListPage::kPageRows + 5 - kOverdue) + 1)});
         },
         kCount},
        {"one is added past the end",
         [&] { add({.id = QStringLiteral("last"), .scheduledFor = kNow.addDays(30)}); }, kCount + 1},
        {"a statement that names no rows",
         [&] {
             db().customStatement(QStringLiteral("UPDATE reminders SET title = 'Renamed' WHERE id = ?"),
                                  {idAt(7)});
         },
         kCount + 1},
    };
    for (const auto& c : cases) {
        c.write();
        pump();
        const std::vector<Reminder> whole = TaskReminderQueries(db()).openReminders();
        EXPECT_EQ(idsIn(page->model()), idsIn(whole)) << c.name;
        EXPECT_TRUE(page->model()->reminders() == whole) << c.name;
        EXPECT_EQ(page->model()->rowCount(), c.count) << c.name;
    }
}

// Rows of the first window past the ones on screen are measured after the paint: once the list
// has settled every tile stands at its own height right below the one before, down to the end,
// and a tile scrolled to keeps its place while the rest is measured.
TEST_F(RemindersListPagingTest, EveryTileStandsAtItsOwnHeightOnceTheListHasSettled) {
    db().transaction([&] {
        // Bodies of different lengths, so the tiles differ in height.
        for (int i = 0; i < kCount; i += 3)
            db().execute(QStringLiteral("UPDATE reminders SET body = ? WHERE id = ?"),
                         {QStringLiteral("Why it matters. ").repeated(1 + i % 17), idAt(i)});
    });
    openTasks();
    settleAll();
    auto* page = screen->activePage();
    TaskListView* view = page->view();
    const auto tilesInPlace = [&](const char* when) {
        ASSERT_TRUE(pumpUntil([&] { return view->isMeasuredWhole(); })) << when;
        const int read = int(page->model()->reminders().size());
        QStyleOptionViewItem option;
        for (int row = 0; row < read; ++row) {
            const QModelIndex index = page->model()->index(row);
            const QRect rect = view->visualRect(index);
            ASSERT_EQ(rect.height(), view->tileDelegate()->sizeHint(option, index).height())
                << when << " row " << row;
            if (row > 0) {
                ASSERT_EQ(rect.top(), view->visualRect(page->model()->index(row - 1)).bottom() + 1)
                    << when << " row " << row;
            }
        }
    };
    tilesInPlace("opened");

    // Scrolled down a way: the tile at the top stays there as the window past it is measured.
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->maximum() / 3);
    pump();
    const QModelIndex top = view->indexAt(QPoint(view->viewport()->width() / 2, 0));
    ASSERT_TRUE(top.isValid());
    const QString topId = page->model()->reminderAt(top.row()).id;
    const int topY = view->visualRect(top).top();
    ASSERT_TRUE(pumpUntil([&] { return view->isMeasuredWhole(); }));
    const QModelIndex topAfter = page->model()->index(page->model()->rowOf(topId));
    EXPECT_EQ(view->visualRect(topAfter).top(), topY);
    tilesInPlace("scrolled");

    scrollToEnd(page, [&] { settleAll(); });
    ASSERT_FALSE(page->model()->isPartial());
    settleAll();
    tilesInPlace("at the end");
    bar->setValue(bar->maximum());
    pump();
    const QModelIndex last = page->model()->index(kCount - 1);
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(last))) << view->visualRect(last).top();
    EXPECT_EQ(idsIn(page->model()), idsIn(TaskReminderQueries(db()).openReminders()));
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

// A list longer than the empty rows a view is given past the rows read: the view has the rows read
// and those empty rows, and scrolling on reads the list to its end, in order.
class RemindersListVeryLongTest : public TasksScreenTest {
protected:
    static constexpr int kCount = ReminderListModel::kUnreadRowsShown + 3 * RemindersListPage::kPageRows;

    void SetUp() override {
        TasksScreenTest::SetUp();
        db().transaction([&] {
            for (int i = 0; i < kCount; ++i)
                add({.id = QStringLiteral("r%1").arg(i, 5, 10, QLatin1Char('0')),
                     .title = QStringLiteral("Task %1").arg(i),
                     .scheduledFor = kNow.addSecs(60 * (i + 1))});
        });
    }
};

TEST_F(RemindersListVeryLongTest, ScrollingOnReadsItToItsEnd) {
    openTasks();
    auto* page = screen->activePage();
    const int read = int(page->model()->reminders().size());
    EXPECT_EQ(page->model()->rowCount(), read + ReminderListModel::kUnreadRowsShown);
    QScrollBar* bar = page->view()->verticalScrollBar();
    for (int i = 0; i < 20 && page->model()->isPartial(); ++i) {
        bar->setValue(bar->maximum());
        settleAll();
    }
    EXPECT_FALSE(page->model()->isPartial());
    EXPECT_EQ(page->model()->rowCount(), kCount);
    EXPECT_EQ(idsIn(page->model()), idsIn(TaskReminderQueries(db()).openReminders()));
}

} // namespace
} // namespace vd::test
