#include "shared/wheel_guard.h"

#include "support/wheel_turn.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace vd {

TEST(WheelGuardTest, AWheelTurnEditsADropDownOrSpinBoxOnlyWhileItHasTheFocus) {
    installWheelGuard(*qApp);
    QScrollArea page;
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    auto* combo = new QComboBox(form);
    combo->addItems({QStringLiteral("Open ground"), QStringLiteral("Greenhouse"), QStringLiteral("Indoors")});
    auto* editableCombo = new QComboBox(form);
    editableCombo->setEditable(true);
    editableCombo->addItems({QStringLiteral("Bed 1"), QStringLiteral("Bed 2")});
    auto* spin = new QSpinBox(form);
    spin->setValue(5);
    auto* real = new QDoubleSpinBox(form);
    real->setValue(2.5);
    auto* date = new QDateEdit(QDate(2025, 6, 15), form);
    const QList<QWidget*> controls{combo, editableCombo, spin, real, date};
    for (QWidget* w : controls)
        column->addWidget(w);
    column->addSpacing(2000);
    page.setWidget(form);
    page.setWidgetResizable(true);
    page.resize(400, 300);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));

    for (QWidget* w : controls) {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        EXPECT_NE(w->focusPolicy(), Qt::WheelFocus)
            << name.toStdString() << ": the wheel would give it the focus";
        w->clearFocus();
        const QString before = test::shownValue(w);
        EXPECT_TRUE(wheelHeldBack(w)) << name.toStdString();
        EXPECT_FALSE(test::turnWheel(w)) << name.toStdString() << ": the turn is left for the page to scroll";
        EXPECT_EQ(test::shownValue(w), before) << name.toStdString();
        EXPECT_FALSE(w->hasFocus()) << name.toStdString();
    }
    // Once the user has clicked or tabbed into it, the wheel is theirs to edit with.
    for (QWidget* w : controls) {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        w->setFocus();
        ASSERT_TRUE(w->hasFocus()) << name.toStdString();
        const QString before = test::shownValue(w);
        test::turnWheel(w);
        EXPECT_NE(test::shownValue(w), before) << name.toStdString();
    }
}

} // namespace vd
