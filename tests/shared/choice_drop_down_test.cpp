#include "shared/choice_drop_down.h"

#include "shared/wheel_guard.h"
#include "support/drop_down_pick.h"
#include "support/wheel_turn.h"

#include <QApplication>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vd {
namespace {

// A drop-down high on a long form in a scrolled page, with the focus.
class ChoiceDropDownTest : public ::testing::Test {
protected:
    void SetUp() override {
        installWheelGuard(*qApp);
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        drop = new ChoiceDropDown(form);
        drop->setObjectName(QStringLiteral("choice"));
        drop->addItems({QStringLiteral("Apivar"), QStringLiteral("Formic pads"),
                        QStringLiteral("Oxalic dribble"), QStringLiteral("Thymol")});
        drop->setCurrentIndex(1);
        column->addWidget(drop);
        column->addSpacing(2000);
        page.setWidget(form);
        page.setWidgetResizable(true);
        page.resize(400, 300);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        drop->setFocus();
        ASSERT_TRUE(drop->hasFocus());
    }
    void TearDown() override {
        if (drop)
            drop->hidePopup();
    }

    QScrollArea page;
    ChoiceDropDown* drop = nullptr;
};

// What reaches the closed field: none of it chooses or changes the entry shown.
TEST_F(ChoiceDropDownTest, NothingDoneToTheClosedFieldChoosesAnEntry) {
    struct Case {
        const char* what;
        Qt::Key key; // Qt::Key_unknown: a wheel turn instead
        bool opensTheList;
    };
    const Case cases[] = {
        {"a wheel turn while focused", Qt::Key_unknown, false},
        {"Down", Qt::Key_Down, true},
        {"Up", Qt::Key_Up, true},
        {"Page Down", Qt::Key_PageDown, true},
        {"End", Qt::Key_End, true},
        {"Home", Qt::Key_Home, true},
        {"typing the start of a name", Qt::Key_T, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy chosen(drop, &ChoiceDropDown::chosen);
        QSignalSpy activated(drop, &QComboBox::activated);
        if (c.key == Qt::Key_unknown) {
            // Ignored, a real turn goes on to the page, which scrolls.
            EXPECT_FALSE(test::turnWheel(drop));
        } else {
            QTest::keyClick(drop, c.key);
        }
        EXPECT_EQ(drop->currentIndex(), 1);
        EXPECT_EQ(chosen.count(), 0);
        EXPECT_EQ(activated.count(), 0);
        if (c.opensTheList)
            EXPECT_TRUE(QTest::qWaitFor([this] { return drop->view()->isVisible(); }, 2000));
        else
            EXPECT_FALSE(drop->view()->isVisible());
        drop->hidePopup();
        EXPECT_EQ(drop->currentIndex(), 1) << "closing the list chose nothing either";
        EXPECT_EQ(chosen.count(), 0);
        drop->setFocus();
    }
}

TEST_F(ChoiceDropDownTest, TypingHighlightsTheMatchingEntryInTheOpenList) {
    QSignalSpy chosen(drop, &ChoiceDropDown::chosen);
    QTest::keyClick(drop, Qt::Key_T);
    ASSERT_TRUE(QTest::qWaitFor([this] { return drop->view()->isVisible(); }, 2000));
    EXPECT_EQ(drop->view()->currentIndex().row(), 3) << "Thymol";
    EXPECT_EQ(drop->currentIndex(), 1);
    QTest::keyClick(drop->view(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 3);
    EXPECT_EQ(drop->currentIndex(), 3);
}

// A pick in the open list chooses, by mouse or by keys, also the entry already shown.
TEST_F(ChoiceDropDownTest, AClickOrEnterOnAnEntryChoosesIt) {
    struct Case {
        const char* how;
        bool (*pick)(QComboBox*, int);
        int row;
    };
    const Case cases[] = {
        {"click", test::clickEntry, 2},
        {"Enter", test::pressEnterOn, 0},
        {"click on the shown entry", test::clickEntry, 0},
        {"Enter on the last entry", test::pressEnterOn, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QSignalSpy chosen(drop, &ChoiceDropDown::chosen);
        ASSERT_TRUE(c.pick(drop, c.row));
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen.at(0).at(0).toInt(), c.row);
        EXPECT_EQ(drop->currentIndex(), c.row);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !drop->view()->isVisible(); }, 2000))
            << "the list closes";
    }
}

} // namespace
} // namespace vd
