/*
 * Checks dialogs that open as children inside the page's window, over a scrim, and the fallback to
 * an ordinary window. A call to exec() blocks, so a ModalDriver is set up before it, and its
 * callback inspects and answers the dialog while exec() is still running. The loading dialog does
 * not block and is driven directly. The fixture's window has to be active and its field focused
 * before a test starts, because key presses and the return of the focus are checked against them.
 */
#include "shared/in_window_dialog.h"

#include "shared/bottom_sheet.h"
#include "shared/dialog_layout.h"
#include "shared/loading_dialog.h"
#include "shared/scrim.h"
#include "support/modal_driver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vd {

namespace {

// A window on screen with a field that has the focus, as a page would.
class InWindowDialogTest : public ::testing::Test {
protected:
    // The order matters: a widget gets the keyboard focus only in an active window, so the focus
    // is set after both waits. If an ASSERT fails here, GoogleTest skips the test body.
    void SetUp() override {
        window.resize(900, 700);
        auto* column = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        field->setObjectName(QStringLiteral("pageField"));
        column->addWidget(field);
        column->addStretch();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }
    // Null when there is no scrim. With several it returns just one of them, so the nested test
    // counts them with findChildren instead.
    Scrim* scrim() const { return window.findChild<Scrim*>(); }

    // A dialog of the kit with a field and two buttons.
    static void fill(QDialog* dialog) {
        auto* layout = messageDialogLayout(dialog, QStringLiteral("Rename the bed"));
        auto* name = new QLineEdit(dialog);
        name->setObjectName(QStringLiteral("nameField"));
        layout->addWidget(name);
        auto* cancel = dialogButton(QStringLiteral("Cancel"), "text", "cancel", dialog);
        // The nested test finds this button by the name "save", so the two must stay the same.
        auto* save = dialogButton(QStringLiteral("Save"), "filled", "save", dialog);
        layout->addLayout(dialogButtonRow({cancel, save}));
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        QObject::connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
    }

    QWidget window;
    // Owned by the window through Qt's parent link. The dialogs take it as their parent, and the
    // focus is expected to return to it.
    QLineEdit* field = nullptr;
};

} // namespace

TEST_F(InWindowDialogTest, ADialogOpensInsideTheWindowOverAScrimAndClosesOnEscape) {
    InWindowDialog dialog(field);
    fill(&dialog);
    // Set in the callback, so a dialog that closed without the callback running fails the test
    // instead of passing with nothing checked.
    bool checked = false;
    test::ModalDriver driver([&](QWidget* modal) {
        checked = true;
        EXPECT_EQ(modal, &dialog);
        EXPECT_TRUE(dialog.isInWindow());
        EXPECT_EQ(dialog.window(), &window) << "a window of its own has no frame without a window manager";
        ASSERT_TRUE(scrim());
        EXPECT_TRUE(scrim()->isVisible());
        EXPECT_EQ(scrim()->geometry(), window.rect());
        // Centred, inside the window's edges, above the scrim.
        EXPECT_TRUE(window.rect().contains(dialog.geometry()));
        EXPECT_NEAR(dialog.geometry().center().x(), window.rect().center().x(), 1);
        EXPECT_NEAR(dialog.geometry().center().y(), window.rect().center().y(), 1);
        // childAt() returns the innermost widget at the point, so the dialog itself or something
        // inside it both count as being on top.
        EXPECT_EQ(window.childAt(dialog.geometry().center()) == &dialog ||
                      dialog.isAncestorOf(window.childAt(dialog.geometry().center())),
                  true);
        // A point near the corner is clear of the centred dialog, so the scrim must be what lies
        // there, not the page.
        EXPECT_EQ(window.childAt(QPoint(5, 5)), scrim()) << "the page takes no clicks meanwhile";
        // The keyboard is in the dialog: Tab goes round its own fields only.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        EXPECT_TRUE(dialog.isAncestorOf(focus)) << focus->objectName().toStdString();
        // Six presses are twice the three widgets that fill() adds, so the focus has to wrap round
        // rather than just move along.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(dialog.isAncestorOf(QApplication::focusWidget()))
                << "Tab left the dialog at press " << i;
        }
        // The key goes to the focused child, not to the dialog, as a real key press would. It ends
        // the exec() below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // Returns only once the callback has closed the dialog, so the checks after it see the state
    // left behind.
    const int result = dialog.exec();
    EXPECT_TRUE(checked);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(scrim()) << "the scrim goes with the dialog";
    EXPECT_FALSE(dialog.isInWindow());
    EXPECT_EQ(dialog.parentWidget(), field) << "owned by its parent again";
    EXPECT_EQ(QApplication::focusWidget(), field) << "the focus goes back to the page";
}

TEST_F(InWindowDialogTest, ASheetRisesFromTheFootOfTheWindowAndClosesOnEscapeOrAClickAbove) {
    // Each way of closing gets a fresh sheet, and the scrim must be gone before the next turn
    // starts.
    for (const bool byClick : {false, true}) {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        auto* choice = new QPushButton(QStringLiteral("Killed by frost"), content);
        column->addWidget(choice);
        BottomSheet sheet(content, field);
        test::ModalDriver driver([&](QWidget* modal) {
            EXPECT_EQ(modal, &sheet);
            EXPECT_EQ(sheet.window(), &window);
            ASSERT_TRUE(scrim());
            EXPECT_EQ(sheet.geometry().bottom(), window.rect().bottom()) << "at the foot of the window";
            EXPECT_LE(sheet.width(), 640);
            if (byClick) {
                // A point near the scrim's top left corner, far from the sheet at the foot.
                QTest::mouseClick(scrim(), Qt::LeftButton, {}, QPoint(10, 10));
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        });
        EXPECT_EQ(sheet.exec(), QDialog::Rejected) << (byClick ? "click" : "Escape");
        // Rejected alone would not prove that the callback ran, so that is checked separately.
        EXPECT_TRUE(driver.fired());
        EXPECT_FALSE(scrim());
    }
}

TEST_F(InWindowDialogTest, ANestedDialogStacksOverTheSheetAndTheSheetStaysOpen) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* ask = new QPushButton(QStringLiteral("Pick a date"), content);
    column->addWidget(ask);
    BottomSheet sheet(content, field);
    // Neither Rejected (0) nor Accepted (1), so an inner dialog that never ran shows up in the
    // last checks.
    int innerResult = -1;
    // Runs while the sheet's own exec() is still active, so inner.exec() nests a second loop
    // inside it. The sheet is accepted only after the inner dialog has been answered, which keeps
    // it open underneath until then.
    QObject::connect(ask, &QPushButton::clicked, &sheet, [&] {
        InWindowDialog inner(ask);
        fill(&inner);
        test::ModalDriver answer([&](QWidget* modal) {
            EXPECT_EQ(modal, &inner) << "the newest dialog is the one on top";
            EXPECT_EQ(inner.window(), &window);
            // One scrim for the sheet and one for the dialog over it.
            EXPECT_EQ(window.findChildren<Scrim*>().size(), 2);
            inner.findChild<QPushButton*>(QStringLiteral("save"))->click();
        });
        innerResult = inner.exec();
        EXPECT_TRUE(sheet.isVisible());
        sheet.accept();
    });
    // The click returns only when the inner dialog has closed, so this callback is still running
    // while the second driver does its work.
    test::ModalDriver open([&](QWidget*) { ask->click(); });
    EXPECT_EQ(sheet.exec(), QDialog::Accepted);
    EXPECT_EQ(innerResult, QDialog::Accepted);
    EXPECT_TRUE(window.findChildren<Scrim*>().isEmpty());
}

TEST_F(InWindowDialogTest, TheLoadingDialogIgnoresEscapeAndClicksBesideIt) {
    // A QPointer turns null when its object is deleted, so the check after the key and the click
    // can tell a deleted dialog from a live one.
    QPointer<LoadingDialog> loading = showLoadingDialog(field, QStringLiteral("Restoring…"));
    ASSERT_TRUE(loading);
    QApplication::processEvents();
    EXPECT_TRUE(loading->isInWindow());
    ASSERT_TRUE(scrim());
    // With no focused widget the key goes to the dialog itself, since keyClick needs a target.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : loading.data(),
                    Qt::Key_Escape);
    QTest::mouseClick(scrim(), Qt::LeftButton, {}, QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_TRUE(loading && loading->isVisible());
    loading->finish();
    QApplication::processEvents();
    EXPECT_TRUE(window.findChildren<Scrim*>().isEmpty());
}

TEST(InWindowDialogFallbackTest, WithoutAWindowOnScreenItOpensAsAnOrdinaryDialog) {
    // Never shown, so there is no visible window to hold the dialog, and it has to become a
    // top-level window.
    QWidget hidden;
    InWindowDialog dialog(&hidden);
    // show() does not block, so no driver is needed to close the dialog.
    dialog.show();
    EXPECT_FALSE(dialog.isInWindow());
    EXPECT_TRUE(dialog.isWindow());
    dialog.close();
}

} // namespace vd
