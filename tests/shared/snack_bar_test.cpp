#include "shared/snack_bar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vd {

namespace {

// What a click at the centre of `button` lands on.
bool clickReaches(QWidget* host, QWidget* button) {
    QWidget* hit = host->childAt(button->mapTo(host, button->rect().center()));
    return hit == button || button->isAncestorOf(hit);
}

} // namespace

TEST(SnackBarTest, TheBarRisesAboveAPagesButtonRowAndLeavesItClickable) {
    QWidget host;
    host.resize(700, 500);
    auto* column = new QVBoxLayout(&host);
    column->addStretch();
    auto* row = new QHBoxLayout;
    QList<QPushButton*> buttons;
    for (const char* name : {"Back", "Skip", "Next"}) {
        auto* b = new QPushButton(QString::fromLatin1(name), &host);
        row->addWidget(b);
        buttons << b;
        SnackBarMessenger::keepClearOf(b);
    }
    column->addLayout(row);
    auto* elsewhere = new QPushButton(QStringLiteral("Unregistered"), &host);
    column->addWidget(elsewhere);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    SnackBarMessenger messenger(&host);
    SnackBar bar;
    bar.text = QStringLiteral("You can set this up later in Settings.");
    SnackBarView* view = messenger.showSnackBarNow(bar);
    ASSERT_TRUE(view);
    for (QPushButton* b : buttons) {
        EXPECT_FALSE(view->geometry().intersects(QRect(b->mapTo(&host, QPoint()), b->size())))
            << b->text().toStdString();
        EXPECT_TRUE(clickReaches(&host, b)) << b->text().toStdString() << " is covered";
    }
    EXPECT_LT(view->geometry().bottom(), buttons.first()->mapTo(&host, QPoint()).y());
    EXPECT_GE(view->y(), 0);

    // On a resize the bar keeps clear too.
    host.resize(500, 420);
    QApplication::processEvents();
    for (QPushButton* b : buttons)
        EXPECT_TRUE(clickReaches(&host, b)) << b->text().toStdString() << " is covered after a resize";
}

} // namespace vd
