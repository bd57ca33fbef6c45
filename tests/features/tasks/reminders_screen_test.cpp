/*
 * Drives the tasks screen through clicks, tile menus, dialogs and typed text, and checks the
 * result in the list models, the widgets, the snack bar and the database rows. A typical test adds
 * reminders with times relative to kNow, opens the screen, acts, and lets pending work run with
 * pump or settleAll before it reads what that work changed. The failure tests put an SQLite
 * trigger or a lock on the file in the way of a write, then expect a message with the reason and
 * rows left as they were. A few tests skip the screen and build a page or a form directly.
 */
#include "features/tasks/tasks_screen_fixture.h"
#include "support/captured_crash_log.h"
#include "support/held_lock.h"
#include "support/wait_until.h"

#include "data/services/tasks/task_reminder_queries.h"
#include "data/tables/reminder_suppressions_table.h"
#include "data/tables/reminders_table.h"
#include "features/tasks/new_task_screen.h"
#include "features/tasks/reminder_tile_delegate.h"
#include "features/tasks/task_calendar_view.h"
#include "features/tasks/task_list_view.h"
#include "shared/segmented_button.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

namespace vd::test {
namespace {

// Adds nothing to the shared fixture; the name alone groups these tests in a suite of their own.
class RemindersScreenTest : public TasksScreenTest {};

// The rows are added out of time order, so the expected order can come only from sorting. Open
// ones go by scheduledFor: late at minus a minute, soon at one day, later at two. Finished ones go
// by completedAt with the latest first: one day ago, then three.
TEST_F(RemindersScreenTest, ListsShowOpenAndFinishedRemindersOfEveryPlace) {
    add({.id = QStringLiteral("later"),
         .title = QStringLiteral("Turn the pile"),
         .scheduledFor = kNow.addDays(2)});
    // This is the one row with a propertyId. It has to stand in the same list as the rows that
    // have none.
    add({.id = QStringLiteral("soon"),
         .title = QStringLiteral("Inspect the hive"),
         .scheduledFor = kNow.addDays(1),
         .propertyId = QStringLiteral("home")});
    // A fired reminder still counts as open. It is also the one open row whose time has passed,
    // which gives the "1 overdue" below.
    add({.id = QStringLiteral("late"),
         .title = QStringLiteral("Water the beds"),
         .status = ReminderStatus::fired,
         .scheduledFor = kNow.addSecs(-60)});
    add({.id = QStringLiteral("done"),
         .title = QStringLiteral("Sow peas"),
         .status = ReminderStatus::completed,
         .completedAt = kNow.addDays(-1)});
    add({.id = QStringLiteral("gone"),
         .title = QStringLiteral("Old frost"),
         .status = ReminderStatus::dismissed,
         .completedAt = kNow.addDays(-3)});
    openTasks();

    auto* active = screen->activePage();
    EXPECT_EQ(idsIn(active->model()), (QStringList{"late", "soon", "later"}));
    EXPECT_EQ(idsIn(screen->donePage()->model()), (QStringList{"done", "gone"}));
    ASSERT_TRUE(active->overdueLabel()->isVisible());
    EXPECT_EQ(active->overdueLabel()->text(), QStringLiteral("1 overdue"));

    // One button turns both lists round, the finished one too, although its tab is not in front.
    // The order is read straight after the click with no pump between, so the new order has to be
    // in the models by the time click returns.
    screen->sortButton()->click();
    EXPECT_EQ(idsIn(active->model()), (QStringList{"later", "soon", "late"}));
    EXPECT_EQ(idsIn(screen->donePage()->model()), (QStringList{"gone", "done"}));
    EXPECT_EQ(screen->sortButton()->toolTip(), QStringLiteral("Newest first"));

    // Finished reminders have no menu.
    screen->tabs()->setCurrentIndex(1);
    pump();
    auto* doneView = screen->donePage()->view();
    const QModelIndex first = doneView->tileModel()->index(0);
    // layoutFor gives the rectangles of a tile's parts, and an empty menu rectangle means that the
    // tile has no menu button to press.
    EXPECT_TRUE(doneView->tileDelegate()->layoutFor(doneView->visualRect(first), first).menu.isEmpty());
}

// The page is built directly rather than through the screen, so that the test can connect to its
// model before the first rows arrive and see both steps of the load.
TEST_F(RemindersScreenTest, ALongListPaintsItsFirstTilesWholeAndFillsInTheRestAfter) {
    // There must be more rows than kFirstTiles, or no row would be left to fill in after the first
    // tiles.
    const int count = RemindersListPage::kFirstTiles + 20;
    // Row i is due i - 5 hours from now, so rows 0 to 4 lie in the past and row 5 falls exactly on
    // now, which is not overdue: five in all. Row 3 is both snoozed and past (3 % 7 == 3), so the
    // count must take in snoozed rows as well as pending ones.
    for (int i = 0; i < count; ++i)
        add({.id = QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0')),
             .title = QStringLiteral("Task %1").arg(i),
             .status = i % 7 == 3 ? ReminderStatus::snoozed : ReminderStatus::pending,
             .scheduledFor = kNow.addSecs(3600 * (i - 5)),
             .body = QStringLiteral("Why task %1 matters").arg(i)});
    // What the model holds each time its rows come: the first tiles, then the whole list.
    struct Look {
        // firstOutlinedTitle belongs to the row at index kFirstTiles, the first one past the whole
        // tiles. It is empty as long as that row is only a placeholder.
        int rows = 0;
        QString first, lastWholeBody, firstOutlinedTitle, overdue;
    };
    // Declared before the page, and so destroyed after it: the connected lambda writes here by
    // reference for as long as the page's model can signal.
    std::vector<Look> looks;
    RemindersListPage page(true, std::nullopt, container.get());
    // Runs inside the model's signal and copies the values out at that moment, because the model
    // will hold other rows by the time the checks run.
    const auto look = [&] {
        const ReminderListModel* m = page.model();
        // With kFirstTiles rows or fewer there is no row at index kFirstTiles to read below, so an
        // empty or short model is passed over.
        if (m->rowCount() <= RemindersListPage::kFirstTiles)
            return;
        looks.push_back({m->rowCount(), m->reminderAt(0).title,
                         m->reminderAt(RemindersListPage::kFirstTiles - 1).body.value_or(QString()),
                         m->reminderAt(RemindersListPage::kFirstTiles).title, page.overdueLabel()->text()});
    };
    // Rows may arrive by a reset or by a change in place. Listening to both signals records the
    // two steps whichever way the model announces them.
    QObject::connect(page.model(), &QAbstractItemModel::modelReset, &page, look);
    QObject::connect(page.model(), &QAbstractItemModel::dataChanged, &page, look);

    pump();
    // The first rows: every reminder is listed and counted, the first tiles whole.
    ASSERT_GE(looks.size(), 2u);
    // rowCount is already the full count at the first look, which gives the scroll range its final
    // number of rows before the texts are there.
    EXPECT_EQ(looks[0].rows, count);
    EXPECT_EQ(looks[0].first, QStringLiteral("Task 0"));
    EXPECT_EQ(looks[0].lastWholeBody,
              QStringLiteral("Why task %1 matters").arg(RemindersListPage::kFirstTiles - 1));
    // Proves that the first look really was the partial one. With the whole list read at once,
    // this row would already have its title.
    EXPECT_TRUE(looks[0].firstOutlinedTitle.isEmpty());
    // When the whole list comes, the header already counted from the first read.
    EXPECT_EQ(looks[1].overdue, QStringLiteral("5 overdue"));
    EXPECT_EQ(page.model()->reminders(), TaskReminderQueries(db()).openReminders());
    EXPECT_EQ(page.overdueLabel()->text(), QStringLiteral("5 overdue"));
    // The rows behind the header agree with its text: the five that "5 overdue" counts.
    EXPECT_EQ(page.overdueShown().size(), 5u);
}

// The list's scroll bar shows only when its tiles overflow it, and its tiles fit beside it.
TEST_F(RemindersScreenTest, TheScrollBarShowsOnlyWhenTheTilesOverflow) {
    struct Case {
        int tasks;
        bool bar;
    };
    // Two tiles fit the view without scrolling, while kFirstTiles + 20 of them are taller than it.
    for (const Case c : {Case{2, false}, Case{RemindersListPage::kFirstTiles + 20, true}}) {
        SCOPED_TRACE(c.tasks);
        // Both cases share one database and number their ids from r000, so the rows of the first
        // case have to go before the second adds its own.
        db().execute(QStringLiteral("DELETE FROM reminders"));
        // Due times start an hour ahead, so no task is overdue in either case.
        for (int i = 0; i < c.tasks; ++i)
            add({.id = QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0')),
                 .title = QStringLiteral("Task %1").arg(i),
                 .scheduledFor = kNow.addSecs(3600 * (i + 1))});
        openTasks();
        settleAll();
        TaskListView* view = screen->activePage()->view();
        ASSERT_EQ(view->tileModel()->rowCount(), c.tasks);
        EXPECT_EQ(view->verticalScrollBar()->isVisible(), c.bar);
        // The bar's maximum is zero when the content fits, so the range must agree with the
        // visibility checked above.
        EXPECT_EQ(view->verticalScrollBar()->maximum() > 0, c.bar);
        const QModelIndex first = view->tileModel()->index(0);
        const auto tile = view->tileDelegate()->layoutFor(view->visualRect(first), first);
        // QRect::right() is the last column inside the rectangle. In a viewport 400 wide that
        // column is at most 399, hence the minus one.
        EXPECT_LE(tile.card.right(), view->viewport()->width() - 1);
        // Leaves the screen so that the next round opens a new one; view must not be used after
        // this.
        navigator->pop();
        pump();
    }
}

// The inset is measured from the side where reading starts, once in each direction, and the two
// must be equal.
TEST_F(RemindersScreenTest, OverdueCountKeepsItsInsetOnItsOwnSideRightToLeft) {
    add({.id = QStringLiteral("late"), .status = ReminderStatus::fired, .scheduledFor = kNow.addSecs(-60)});
    openTasks();
    auto* active = screen->activePage();
    ASSERT_TRUE(active->overdueLabel()->isVisible());
    const auto countInset = [&] {
        const QRect count = active->overdueLabel()->geometry();
        const int width = active->overdueLabel()->parentWidget()->width();
        // Right to left, the inset is the gap on the right. As right() is the last column inside,
        // a label ending at 387 in a parent 400 wide leaves 400 - 387 - 1 = 12 pixels.
        return active->layoutDirection() == Qt::RightToLeft ? width - count.right() - 1 : count.left();
    };
    const int leftToRight = countInset();
    screen->setLayoutDirection(Qt::RightToLeft);
    pump();
    EXPECT_EQ(countInset(), leftToRight);
    // Equal insets alone would not show that the row was mirrored: the label must also stand to
    // the right of the button now.
    EXPECT_GT(active->overdueLabel()->geometry().left(), active->dismissAllButton()->geometry().right());
}

TEST_F(RemindersScreenTest, EmptyListsSaySo) {
    openTasks();
    auto* text = screen->activePage()->findChild<QLabel*>(QStringLiteral("tasksEmptyText"));
    ASSERT_TRUE(text);
    // A new garden offline gets no weather poll: the hint says what brings reminders instead.
    EXPECT_EQ(text->text(),
              QStringLiteral("No active reminders.\nThey come from what you keep here: add plants, "
                             "hives or animals, or a task of your own."));
    EXPECT_FALSE(screen->activePage()->overdueLabel()->isVisible());
}

// Both tasks are pending and due at the same time. What differs is the notes field: "[user]"
// brings Edit, and a bracketed key brings Mute in its place.
TEST_F(RemindersScreenTest, MenuEntriesDependOnTheKindOfTask) {
    add({.id = QStringLiteral("mine"), .notes = QStringLiteral("[user]"), .scheduledFor = kNow.addDays(1)});
    add({.id = QStringLiteral("made"),
         .notes = QStringLiteral("[rainfed-2026-W20]"),
         .scheduledFor = kNow.addDays(1)});
    openTasks();
    auto* view = screen->activePage()->view();
    EXPECT_EQ(menuEntries(view, QStringLiteral("mine")),
              (QStringList{"tileDone", "tileSnooze", "tileEdit", "tileDismiss"}));
    EXPECT_EQ(menuEntries(view, QStringLiteral("made")),
              (QStringList{"tileDone", "tileSnooze", "tileDismiss", "tileMute"}));
}

TEST_F(RemindersScreenTest, DoneSnoozeAndDismissMoveTheRows) {
    add({.id = QStringLiteral("a"), .title = QStringLiteral("A"), .scheduledFor = kNow.addDays(-2)});
    add({.id = QStringLiteral("b"), .title = QStringLiteral("B"), .scheduledFor = kNow.addDays(-1)});
    add({.id = QStringLiteral("c"), .title = QStringLiteral("C"), .scheduledFor = kNow.addDays(3)});
    openTasks();

    // The row is reread from the database after settleAll, so the checks see what was stored and
    // not only what the list shows.
    choose(QStringLiteral("a"), "tileDone"); // no target: done at once
    settleAll();
    auto a = reminder(db(), QStringLiteral("a"));
    EXPECT_EQ(a->status, ReminderStatus::completed);
    // Exact equality works because the app takes its time from the same kNow as the test.
    EXPECT_EQ(a->completedAt, kNow);
    EXPECT_EQ(a->updatedAt, kNow);

    choose(QStringLiteral("b"), "tileSnooze");
    auto b = reminder(db(), QStringLiteral("b"));
    EXPECT_EQ(b->status, ReminderStatus::snoozed);
    // The day is counted from now and not from the old due time. Task b was due a day ago, so a
    // day added to that would give kNow itself and leave it due at once.
    EXPECT_EQ(b->scheduledFor, kNow.addSecs(86'400));
    EXPECT_EQ(b->snoozedTo, kNow.addSecs(86'400));

    choose(QStringLiteral("c"), "tileDismiss");
    EXPECT_EQ(statusOf(QStringLiteral("c")), ReminderStatus::dismissed);
    pump();

    EXPECT_EQ(idsIn(screen->activePage()->model()), QStringList{"b"});
    // Both finished at the same instant: the later row first.
    EXPECT_EQ(idsIn(screen->donePage()->model()), (QStringList{"c", "a"}));
    EXPECT_FALSE(screen->activePage()->overdueLabel()->isVisible()); // b moved to tomorrow
    // Each of the three actions has to take back the notification set for the old time, snooze
    // included. The ids are searched for one by one, so the order of the cancels and any further
    // ones do not matter.
    const auto& cancelled = platform.notifications->cancelled;
    for (const char* id : {"a", "b", "c"})
        EXPECT_NE(std::find(cancelled.begin(), cancelled.end(),
                            NotificationService::idFor(QString::fromLatin1(id))),
                  cancelled.end())
            << id;
}

// Mute does two things: it stores a suppression and dismisses the task. Undo takes back only the
// first.
TEST_F(RemindersScreenTest, MuteWritesTheFamilySuppressionAndUndoTakesItBack) {
    add({.id = QStringLiteral("dry"),
         .title = QStringLiteral("Beds are dry"),
         .notes = QStringLiteral("[rainfed-2026-W20]"),
         .scheduledFor = kNow.addDays(1)});
    openTasks();
    choose(QStringLiteral("dry"), "tileMute");

    EXPECT_EQ(statusOf(QStringLiteral("dry")), ReminderStatus::dismissed);
    const auto rows = db().reminderSuppressions().select();
    ASSERT_EQ(rows.size(), 1u);
    // The stored key is the part before the year and week: "[rainfed-2026-W20]" becomes "rainfed",
    // so that the mute covers the whole family and not just the reminder of week 20.
    EXPECT_EQ(rows[0].dedupeKey, QStringLiteral("rainfed"));
    EXPECT_EQ(rows[0].reason, QStringLiteral("Beds are dry"));
    EXPECT_EQ(snack(), QStringLiteral("Muted for this season — back next year."));

    QPushButton* undo = snackAction(QStringLiteral("UNDO"));
    ASSERT_TRUE(undo);
    undo->click();
    pump();
    EXPECT_TRUE(db().reminderSuppressions().select().empty());
    // The dismissed task does not return to the open list after the undo; only reminders still to
    // come are affected by it.
    EXPECT_EQ(statusOf(QStringLiteral("dry")), ReminderStatus::dismissed);
}

// The notes hold a key without brackets, from which no family is taken. The task is still
// dismissed, but no suppression is stored, so there is nothing for an UNDO action to take back.
TEST_F(RemindersScreenTest, ABareKeyCannotBeMutedAndTheScreenSaysSo) {
    add({.id = QStringLiteral("hydro"),
         .notes = QStringLiteral("hydro-res-check-s1"),
         .scheduledFor = kNow.addDays(1)});
    openTasks();
    choose(QStringLiteral("hydro"), "tileMute");
    EXPECT_EQ(statusOf(QStringLiteral("hydro")), ReminderStatus::dismissed);
    EXPECT_TRUE(db().reminderSuppressions().select().empty());
    EXPECT_NE(snack(), QStringLiteral("Muted for this season — back next year."));
    EXPECT_TRUE(snack().contains(QStringLiteral("can’t be muted")));
    EXPECT_FALSE(snackAction(QStringLiteral("UNDO")));
}

// A write the database refuses (locked, disk full): said plainly, logged, and the task stays.
TEST_F(RemindersScreenTest, AFailedTileWriteSaysSoAndKeepsTheTask) {
    // The task to act on, the menu entry to choose, and the words by which the failure is looked
    // up in the log.
    struct Case {
        const char* id;
        const char* entry;
        const char* logged;
    };
    const Case cases[] = {{"plain", "tileDone", "Task done"},
                          {"plain", "tileSnooze", "Task snooze"},
                          {"plain", "tileDismiss", "Task dismiss"},
                          {"dry", "tileMute", "Task mute"}};
    CapturedCrashLog log;
    add({.id = QStringLiteral("plain"),
         .title = QStringLiteral("Tidy the shed"),
         .scheduledFor = kNow.addDays(1)});
    add({.id = QStringLiteral("dry"),
         .title = QStringLiteral("Beds are dry"),
         .notes = QStringLiteral("[rainfed-2026-W20]"),
         .scheduledFor = kNow.addDays(2)});
    // RAISE(ABORT) in a BEFORE UPDATE trigger makes each update of a reminder fail with the given
    // text, which the snack bar then shows in brackets. Inserts and reads still work.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON reminders BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    openTasks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // All four cases expect the same message, so one left over from the case before would let
        // the next pass without any message of its own.
        messenger->removeCurrent();
        choose(QString::fromLatin1(c.id), c.entry);
        settleAll();
        EXPECT_EQ(snack(), QStringLiteral("Couldn't update this task (disk full). It was left as it was."));
        EXPECT_EQ(statusOf(QString::fromLatin1(c.id)), ReminderStatus::pending);
        EXPECT_EQ(idsIn(screen->activePage()->model()), (QStringList{"plain", "dry"}));
        EXPECT_TRUE(log.text().contains(QString::fromLatin1(c.logged))) << log.text().toStdString();
    }
    // The mute's suppression went back with the refused dismiss.
    EXPECT_TRUE(db().reminderSuppressions().select().empty());
    // A notification may be cancelled only once the write has succeeded. Cancelled earlier, a task
    // that stayed open would never remind anyone.
    EXPECT_TRUE(platform.notifications->cancelled.empty());
}

TEST_F(RemindersScreenTest, AFailedUndoOfAMuteSaysTheReminderStaysMuted) {
    CapturedCrashLog log;
    add({.id = QStringLiteral("dry"),
         .notes = QStringLiteral("[rainfed-2026-W20]"),
         .scheduledFor = kNow.addDays(1)});
    openTasks();
    choose(QStringLiteral("dry"), "tileMute");
    // Created after the mute, and for DELETE only: the suppression is stored as usual, and it is
    // the undo that gets refused.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_unmute BEFORE DELETE ON reminder_suppressions BEGIN "
                                "SELECT RAISE(ABORT, 'database is locked'); END"));
    QPushButton* undo = snackAction(QStringLiteral("UNDO"));
    ASSERT_TRUE(undo);
    undo->click(); // would end the program if the error escaped the slot
    pump();
    EXPECT_EQ(snack(),
              QStringLiteral("Couldn't undo the mute (database is locked). This reminder stays muted for "
                             "this season."));
    EXPECT_EQ(db().reminderSuppressions().select().size(), 1u);
    EXPECT_TRUE(log.text().contains(QStringLiteral("Task unmute")));
}

// The dismissal is all or nothing: after the refusal both tasks are still listed and the header
// still counts two.
TEST_F(RemindersScreenTest, AFailedDismissAllKeepsEveryOverdueTask) {
    CapturedCrashLog log;
    add({.id = QStringLiteral("o1"), .scheduledFor = kNow.addDays(-2)});
    add({.id = QStringLiteral("o2"), .scheduledFor = kNow.addDays(-1)});
    db().execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON reminders BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    openTasks();
    auto* page = screen->activePage();
    page->dismissAllButton()->click();
    ASSERT_TRUE(clickInDialog("dismissAllDialog", "confirmAccept"));
    settleAll();
    EXPECT_EQ(snack(), QStringLiteral("Couldn't dismiss the overdue tasks (disk full). None was dismissed."));
    EXPECT_EQ(idsIn(page->model()), (QStringList{"o1", "o2"}));
    EXPECT_EQ(page->overdueLabel()->text(), QStringLiteral("2 overdue"));
    EXPECT_TRUE(log.text().contains(QStringLiteral("Task dismiss all overdue")));
}

TEST_F(RemindersScreenTest, DismissAllOverdueAsksFirst) {
    add({.id = QStringLiteral("o1"), .scheduledFor = kNow.addDays(-2)});
    // Snoozed and only five seconds late, yet it counts: overdue depends on the time having
    // passed, for snoozed tasks as well as pending ones.
    add({.id = QStringLiteral("o2"), .status = ReminderStatus::snoozed, .scheduledFor = kNow.addSecs(-5)});
    add({.id = QStringLiteral("future"), .scheduledFor = kNow.addDays(2)});
    openTasks();
    auto* page = screen->activePage();
    EXPECT_EQ(page->overdueLabel()->text(), QStringLiteral("2 overdue"));

    // The first round cancels and must write nothing. The second shows that the button can open
    // the dialog again and that accepting leaves the future task alone.
    page->dismissAllButton()->click();
    ASSERT_TRUE(clickInDialog("dismissAllDialog", "confirmCancel"));
    settleAll();
    EXPECT_EQ(statusOf(QStringLiteral("o1")), ReminderStatus::pending);

    page->dismissAllButton()->click();
    ASSERT_TRUE(clickInDialog("dismissAllDialog", "confirmAccept"));
    settleAll();
    EXPECT_EQ(statusOf(QStringLiteral("o1")), ReminderStatus::dismissed);
    EXPECT_EQ(statusOf(QStringLiteral("o2")), ReminderStatus::dismissed);
    EXPECT_EQ(statusOf(QStringLiteral("future")), ReminderStatus::pending);
    EXPECT_EQ(snack(), QStringLiteral("Dismissed 2 tasks."));
    EXPECT_EQ(idsIn(page->model()), QStringList{"future"});
}

TEST_F(RemindersScreenTest, ANewTaskAppearsInTheListAndOnTheCalendar) {
    openTasks();
    screen->newTaskButton()->click();
    pump();
    auto* form = qobject_cast<NewTaskScreen*>(navigator->top());
    ASSERT_TRUE(form);
    // The form starts with the default deadline worked out from kNow, on the same day. That is why
    // the task turns up under today in the calendar below.
    EXPECT_EQ(form->scheduledFor(), QDateTime(kNow.date(), QTime(11, 0)));

    // A blank title is refused and nothing is written.
    typeInto(form->findChild<QLineEdit*>(QStringLiteral("newTaskTitleField")), QStringLiteral("   "));
    form->findChild<QPushButton*>(QStringLiteral("newTaskSave"))->click();
    EXPECT_EQ(snack(), QStringLiteral("Give the task a title."));
    EXPECT_EQ(db().reminders().count(), 0);

    typeInto(form->findChild<QLineEdit*>(QStringLiteral("newTaskTitleField")),
             QStringLiteral("Refill waterer  "));
    // Notes of nothing but spaces count as none, so body is stored as null and not as an empty
    // text.
    typeInto(form->findChild<QPlainTextEdit*>(QStringLiteral("newTaskNotesField")), QStringLiteral("  "));
    form->findChild<QPushButton*>(QStringLiteral("newTaskSave"))->click();
    settleAll();
    // Saving closed the form: the page on top holds the tasks screen again.
    EXPECT_EQ(navigator->top()->body(), screen);

    const auto rows = db().reminders().select();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, QStringLiteral("Refill waterer"));
    EXPECT_FALSE(rows[0].body);
    // This mark is what later gives the task an Edit entry in its menu.
    EXPECT_EQ(rows[0].notes, QStringLiteral("[user]"));
    EXPECT_FALSE(rows[0].propertyId);
    EXPECT_EQ(idsIn(screen->activePage()->model()), QStringList{rows[0].id});

    // Segment 1 is the calendar. Sorting and the tabs belong to the list and disappear, while a
    // new task can be added from either mode.
    screen->modeSwitch()->segment(1)->click();
    pump();
    ASSERT_TRUE(screen->calendarView());
    EXPECT_FALSE(screen->sortButton()->isVisible());
    EXPECT_FALSE(screen->tabs()->isVisible());
    EXPECT_TRUE(screen->newTaskButton()->isVisible());
    // The calendar opens on today, so the new task is listed with no day picked first.
    EXPECT_EQ(screen->calendarView()->selectedDay(), kNow.date());
    EXPECT_EQ(idsIn(screen->calendarView()->dayModel()), QStringList{rows[0].id});
}

TEST_F(RemindersScreenTest, EditingAUserTaskKeepsItAUserTask) {
    add({.id = QStringLiteral("mine"),
         .title = QStringLiteral("Fix fence"),
         .notes = QStringLiteral("[user]"),
         .status = ReminderStatus::snoozed,
         .scheduledFor = kNow.addDays(1)});
    // Gives the row the state a snooze leaves behind, with snoozedTo equal to scheduledFor.
    db().reminders().update(RemindersCompanion{.snoozedTo = kNow.addDays(1)},
                            QStringLiteral("\"id\" = 'mine'"));
    openTasks();
    choose(QStringLiteral("mine"), "tileEdit");
    settleAll();
    auto* form = qobject_cast<NewTaskScreen*>(navigator->top());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isEdit());
    auto* title = form->findChild<QLineEdit*>(QStringLiteral("newTaskTitleField"));
    EXPECT_EQ(title->text(), QStringLiteral("Fix fence"));
    // Selecting the old title first makes the typed text replace it instead of adding to it.
    title->selectAll();
    typeInto(title, QStringLiteral("Fix the gate"));
    form->setScheduledFor(kNow.addDays(3));
    form->findChild<QPushButton*>(QStringLiteral("newTaskSave"))->click();
    settleAll();

    const auto row = reminder(db(), QStringLiteral("mine"));
    EXPECT_EQ(row->title, QStringLiteral("Fix the gate"));
    // A new time ends the snooze, so the status goes back to pending. snoozedTo is not touched by
    // the edit and keeps its one day, although the task is now due in three.
    EXPECT_EQ(row->status, ReminderStatus::pending);
    EXPECT_EQ(row->scheduledFor, kNow.addDays(3));
    EXPECT_EQ(row->snoozedTo, kNow.addDays(1));
    EXPECT_EQ(row->notes, QStringLiteral("[user]"));
}

// The deadline is an hour ahead, rounded up to a quarter: 10:07 gives 11:07 and then 11:15. A time
// already on a quarter stays, so 10:00 gives 11:00. From 22:50 the result passes midnight, and the
// date must move on with it.
TEST(NewTaskDeadline, RoundsUpToTheQuarterHourAnHourAhead) {
    struct Case {
        QTime at;
        QDateTime expected;
    } cases[] = {
        {QTime(10, 7), QDateTime(QDate(2026, 5, 20), QTime(11, 15))},
        {QTime(10, 50), QDateTime(QDate(2026, 5, 20), QTime(12, 0))},
        {QTime(22, 50), QDateTime(QDate(2026, 5, 21), QTime(0, 0))},
        {QTime(10, 0), QDateTime(QDate(2026, 5, 20), QTime(11, 0))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewTaskScreen::defaultDeadline(QDateTime(QDate(2026, 5, 20), c.at)), c.expected)
            << c.at.toString().toStdString();
}

} // namespace
} // namespace vd::test

namespace vd::test {
namespace {

// Numbers in texts do not change with the interface language.
TEST_F(RemindersScreenTest, TheTitleCounterCountsInWesternDigitsInEveryLanguage) {
    struct Case {
        const char* language;
        QString empty, typed;
    };
    // Arabic is the telling case, as a locale-aware number format can write it with other digits.
    // Both languages expect the same texts.
    const Case cases[] = {{"en", QStringLiteral("0/100"), QStringLiteral("3/100")},
                          {"ar", QStringLiteral("0/100"), QStringLiteral("3/100")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before the form is built, so the counter's very first text is
        // already made under it.
        LocalizationScope::install(QString::fromLatin1(c.language));
        NewTaskScreen form(std::nullopt, container.get());
        auto* counter = form.findChild<QLabel*>(QStringLiteral("newTaskTitleCounter"));
        ASSERT_TRUE(counter);
        EXPECT_EQ(counter->text(), c.empty);
        // setText emits textChanged but not textEdited, so the counter has to follow changes made
        // by code too. "Hoe" has three letters, hence 3/100.
        form.findChild<QLineEdit*>(QStringLiteral("newTaskTitleField"))->setText(QStringLiteral("Hoe"));
        EXPECT_EQ(counter->text(), c.typed);
    }
}

} // namespace
} // namespace vd::test

namespace vd::test {
namespace {

// The busy time-out is set before the fixture opens the file.
class LockedFileTasksTest : protected ShortBusyWait, public TasksScreenTest {};

// Another program holds the file: marking a task done waits for it off the UI thread, which keeps
// painting, and ends in the snack bar's reason with the task still open; once the file is free the
// same entry completes it.
TEST_F(LockedFileTasksTest, MarkingATaskDoneOnALockedFileKeepsTheWindowRunningAndSaysWhy) {
    add({.id = QStringLiteral("feed"),
         .title = QStringLiteral("Feed hens"),
         .scheduledFor = kNow.addDays(-1)});
    openTasks();
    {
        // The lock lasts to the end of this block. The second attempt below needs the file free,
        // so it has to stay outside.
        HeldFileLock otherProgram(temp.path(), HeldFileLock::Hold::writes);
        QMenu* menu = openTileMenu(screen->activePage()->view(), QStringLiteral("feed"));
        ASSERT_TRUE(menu);
        QAction* done = menu->findChild<QAction*>(QStringLiteral("tileDone"));
        ASSERT_TRUE(done);
        menu->close();
        // Started once the menu is open and closed again, so the gaps measured are those of the
        // write and not of the menu.
        const UiTicks meter;
        done->trigger();
        // Only the event loop runs here: waiting on the data thread would stall this thread itself.
        ASSERT_TRUE(waitUntil([&] { return !snack().isEmpty(); }, 4 * ShortBusyWait::kMs));
        EXPECT_EQ(snack(), QStringLiteral("Couldn't update this task (another program is using the garden "
                                          "file). It was left as it was."));
        // A write waiting on the UI thread would stop the event loop for about the whole busy
        // time-out. A longest gap under half of that shows that the wait happened elsewhere.
        EXPECT_LT(meter.longestGapMs(), ShortBusyWait::kMs / 2);
        // The gap means something only if the meter was really ticking, so a minimum number of
        // ticks is asked for as well.
        EXPECT_GT(meter.count(), 10);
        // Read while the other program still holds its lock, which works because that lock is
        // taken against writes only.
        EXPECT_EQ(statusOf(QStringLiteral("feed")), ReminderStatus::pending);
        EXPECT_EQ(idsIn(screen->activePage()->model()), QStringList{"feed"});
    }
    choose(QStringLiteral("feed"), "tileDone");
    // The write runs off the UI thread, so the stored status is polled while events are pumped
    // rather than read once.
    ASSERT_TRUE(pumpUntil([&] { return statusOf(QStringLiteral("feed")) == ReminderStatus::completed; }));
}

// A second press on Save while the first is written makes no second task.
TEST_F(RemindersScreenTest, PressingSaveTwiceWritesTheNewTaskOnce) {
    openTasks();
    screen->newTaskButton()->click();
    pump();
    auto* form = qobject_cast<NewTaskScreen*>(navigator->top());
    ASSERT_TRUE(form);
    typeInto(form->findChild<QLineEdit*>(QStringLiteral("newTaskTitleField")),
             QStringLiteral("Oil the hinges"));
    auto* save = form->findChild<QPushButton*>(QStringLiteral("newTaskSave"));
    // Starts the save and returns before it has finished. The two checks that follow must come
    // before settleAll, while the write is still under way.
    save->click();
    EXPECT_FALSE(save->isEnabled());
    // A disabled button ignores clicks, so save() is called directly: it has to refuse by itself
    // while the first save is running.
    EXPECT_FALSE(form->save()); // what a second press, or Enter, asks for
    settleAll();
    EXPECT_EQ(db().reminders().count(), 1);
    EXPECT_EQ(navigator->top()->body(), screen);
}

} // namespace
} // namespace vd::test
