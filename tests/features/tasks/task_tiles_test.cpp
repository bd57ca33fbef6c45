#include "features/tasks/tasks_screen_fixture.h"

#include "features/tasks/task_calendar_view.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>

namespace vd::test {
namespace {

class TaskTilesTest : public TasksScreenTest {
protected:
    void resizeTo(int width) {
        window.resize(width, 800);
        navigator->resize(width, 800);
        settleAll();
    }
    // Every painted card lies inside its own row and inside the viewport, and rows follow each other.
    static void expectTilesApart(TaskListView* view, int width) {
        const auto* model = view->tileModel();
        ASSERT_GT(model->rowCount(), 1);
        QRect previous;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            const QRect rect = view->visualRect(index);
            const auto tile = view->tileDelegate()->layoutFor(rect, index);
            EXPECT_LE(tile.height, rect.height()) << "row " << row << " at " << width << " px";
            EXPECT_LE(tile.card.right(), view->viewport()->width())
                << "row " << row << " at " << width << " px";
            if (row > 0) {
                EXPECT_FALSE(previous.intersects(rect))
                    << "rows " << row - 1 << " and " << row << " at " << width;
            }
            previous = rect;
        }
    }
};

TEST_F(TaskTilesTest, TilesTakeTheirNewHeightWhenTheWindowNarrows) {
    // One line at 1280 px, two or more at 700 px.
    const QString body =
        QStringLiteral("Rain-fed beds are short of water this week; tomatoes, beans and the young "
                       "lettuce need it most");
    const QDate tomorrow = kNow.date().addDays(1);
    for (int i = 0; i < 4; ++i)
        add({.id = QStringLiteral("r%1").arg(i),
             .title = QStringLiteral("Water the dry beds %1").arg(i),
             .scheduledFor = QDateTime(tomorrow, QTime(8 + i, 0)),
             .body = body});

    struct Case {
        const char* name;
        std::function<TaskListView*()> open;
    };
    const Case cases[] = {
        {"active list", [&] { return screen->activePage()->view(); }},
        {"calendar day list",
         [&] {
             screen->setViewMode(RemindersScreen::ViewMode::calendar);
             settleAll();
             screen->calendarView()->selectDay(tomorrow, tomorrow);
             settleAll();
             return screen->calendarView()->dayList();
         }},
    };
    openTasks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resizeTo(1280);
        TaskListView* view = c.open();
        expectTilesApart(view, 1280);
        const int wideHeight = view->visualRect(view->tileModel()->index(0)).height();
        resizeTo(700);
        expectTilesApart(view, 700);
        EXPECT_GT(view->visualRect(view->tileModel()->index(0)).height(), wideHeight);
        resizeTo(1280);
        expectTilesApart(view, 1280);
        EXPECT_EQ(view->visualRect(view->tileModel()->index(0)).height(), wideHeight);
    }
}

TEST_F(TaskTilesTest, BodiesKeepTheirOwnReadingOrderAndStartAtTheWindowsSide) {
    struct Case {
        const char* name;
        Qt::LayoutDirection window;
        QString body;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"English in an Arabic window", Qt::RightToLeft, QStringLiteral("Water the beds."), false},
        {"Arabic in an Arabic window", Qt::RightToLeft, QStringLiteral("اسقِ الأحواض."), true},
        {"English in an English window", Qt::LeftToRight, QStringLiteral("Water the beds."), false},
        {"Arabic in an English window", Qt::LeftToRight, QStringLiteral("اسقِ الأحواض."), true},
    };
    openTasks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.setLayoutDirection(c.window);
        add({.id = QString::fromLatin1(c.name), .scheduledFor = kNow.addDays(1), .body = c.body});
        auto* view = screen->activePage()->view();
        ASSERT_TRUE(pumpUntil([&] { return view->tileModel()->rowOf(QString::fromLatin1(c.name)) >= 0; }));
        const QModelIndex index =
            view->tileModel()->index(view->tileModel()->rowOf(QString::fromLatin1(c.name)));
        ASSERT_TRUE(index.isValid());
        constexpr int kWidth = 400;
        const auto doc = view->tileDelegate()->bodyDocument(index, kWidth);
        ASSERT_GT(doc->size().height(), 0); // lays the text out
        const QTextBlock block = doc->firstBlock();
        EXPECT_EQ(block.textDirection(), c.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // The full stop ends the sentence in its own reading order.
        const QTextLayout* layout = block.layout();
        ASSERT_EQ(layout->lineCount(), 1);
        const qreal first = layout->lineAt(0).cursorToX(0);
        const qreal stop = layout->lineAt(0).cursorToX(int(c.body.size()) - 1);
        EXPECT_EQ(stop > first, !c.rightToLeft) << first << " " << stop;
        // The line starts at the window's side.
        const QRectF line = layout->lineAt(0).naturalTextRect().translated(layout->position());
        EXPECT_NEAR(c.window == Qt::RightToLeft ? line.right() : line.left(),
                    c.window == Qt::RightToLeft ? kWidth : 0, 1.0);
    }
}

TEST_F(TaskTilesTest, ATilesMenuOpensUnderItsButtonInsideTheCard) {
    add({.id = QStringLiteral("r"),
         .title = QStringLiteral("Turn the pile"),
         .scheduledFor = kNow.addDays(1)});
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        window.setLayoutDirection(direction);
        resizeTo(700); // the whole window on the test screen, so the menu is not pushed back onto it
        openTasks();
        auto* view = screen->activePage()->view();
        QMenu* menu = openTileMenu(view, QStringLiteral("r"));
        ASSERT_TRUE(menu);
        const QModelIndex index = view->tileModel()->index(0);
        const auto tile = view->tileDelegate()->layoutFor(view->visualRect(index), index);
        const QRect card(view->viewport()->mapToGlobal(tile.card.topLeft()), tile.card.size());
        const QRect button(view->viewport()->mapToGlobal(tile.menu.topLeft()), tile.menu.size());
        const QRect shown = menu->geometry();
        EXPECT_GE(shown.left(), card.left()) << shown.left() << " " << card.left();
        EXPECT_LE(shown.right(), card.right()) << shown.right() << " " << card.right();
        EXPECT_GE(shown.top(), button.bottom());
        menu->close();
        navigator->pop();
        pump();
    }
}

} // namespace
} // namespace vd::test
