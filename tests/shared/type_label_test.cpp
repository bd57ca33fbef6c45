#include "shared/type_label.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Under an application style sheet, a label styled again after its colour was given (a parent
// restyled, the interface turned right to left) keeps the colour given last, not the one it had
// when first polished.
TEST(TypeLabelTest, AColourGivenAfterThePolishOutlastsARestyle) {
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QFrame { margin: 0; }"));
    const auto restore = qScopeGuard([&] { qApp->setStyleSheet(before); });
    const QColor plain = QApplication::palette().color(QPalette::WindowText);
    const QColor red(0xBA, 0x1A, 0x1A);
    ASSERT_NE(plain, red);

    QLabel label(QStringLiteral("May not make it through the dearth"));
    label.ensurePolished();
    setLabelColor(&label, red);
    // Styled again as Qt does it: unpolish, polish, then the style change is told.
    label.setStyleSheet(QStringLiteral("QLabel { padding: 1px; }"));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), red);

    // A colour given later wins over the one kept before.
    setLabelColor(&label, plain);
    label.setStyleSheet(QStringLiteral("QLabel { padding: 2px; }"));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), plain);
}

// A colour that a style-sheet rule gives the label stays through a restyle: only a colour of
// the label's own comes back.
TEST(TypeLabelTest, AStyleSheetRulesColourStaysThroughARestyle) {
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QLabel#warned { color: #0000ff; }"));
    const auto restore = qScopeGuard([&] { qApp->setStyleSheet(before); });
    QLabel label(QStringLiteral("Check the brood"));
    setLabelColor(&label, QColor(0xBA, 0x1A, 0x1A));
    label.setObjectName(QStringLiteral("warned"));
    label.ensurePolished();
    ASSERT_EQ(label.palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
    label.setStyleSheet(QStringLiteral("QLabel { padding: 1px; }"));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
}

} // namespace
} // namespace vd
