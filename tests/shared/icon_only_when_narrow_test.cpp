/*
 * Drives one labelled icon button through a table of row widths and font sizes, and checks that
 * its label gives way to the bare icon when the row drops below 340 px or the text grows large,
 * and returns afterwards.
 */
#include "shared/icon_only_when_narrow.h"

#include "shared/buttons.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(IconOnlyWhenNarrowTest, TheLabelGoesBelowTheWidthAndWithLargeTextAndComesBack) {
    QWidget row;
    auto* button = textButton(QStringLiteral("Dodi vazudad"), &row, QStringLiteral("auto_awesome"));
    QFont normal = button->font();
    normal.setPixelSize(14);
    button->setFont(normal);
    row.resize(600, 60);
    row.show();
    auto* rule = new IconOnlyWhenNarrow(button, &row, 340);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Dodi vazudad")) << "the label stays as the tooltip";
    struct Case {
        int width;
        int fontPixels;
        bool iconOnly;
    };
    // 340 itself keeps the label and 339 drops it; at 600 px, 18 px text keeps it and 19 px does
    // not. The last row follows an icon-only one, so it shows that the label is restored.
    const Case cases[] = {
        {600, 14, false}, {340, 14, false}, {339, 14, true},  {200, 14, true},
        {600, 18, false}, {600, 19, true},  {800, 14, false},
    };
    for (const Case& c : cases) {
        QFont f = button->font();
        f.setPixelSize(c.fontPixels);
        button->setFont(f);
        // The text size is read again at the row's next resize.
        row.resize(c.width + 1, 60);
        // Qt sends no resize event for an unchanged size, as between the two 600 px rows, hence
        // the detour over one pixel more.
        row.resize(c.width, 60);
        EXPECT_EQ(rule->iconOnly(), c.iconOnly) << c.width << " px, " << c.fontPixels << " px text";
        EXPECT_EQ(button->text().isEmpty(), c.iconOnly) << c.width;
        if (!c.iconOnly) {
            EXPECT_EQ(button->text(), QStringLiteral("Dodi vazudad"));
        }
    }
}

} // namespace
} // namespace vd
