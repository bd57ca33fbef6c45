#include "shared/bottom_sheet.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vd {

namespace {

// A picker's content: a search row and a list that scrolls by itself, with the height it asks for.
QWidget* pickerContent(int minimumHeight) {
    auto* content = new QWidget;
    content->setMinimumHeight(minimumHeight);
    auto* column = new QVBoxLayout(content);
    column->addWidget(new QLabel(QStringLiteral("Search")));
    auto* list = new QListWidget(content);
    for (int i = 0; i < 200; ++i)
        list->addItem(QStringLiteral("Crop %1").arg(i));
    column->addWidget(list, 1);
    return content;
}

} // namespace

TEST(BottomSheetTest, ContentGetsTheHeightItAsksForWithoutAScrollAroundIt) {
    struct Case {
        int windowHeight;
        int asked;
        int expectedAtLeast;
    } cases[] = {
        {800, 600, 600}, // fits: the sheet is as tall as asked
        {500, 600, 450}, // taller than the window allows: capped at nine tenths, and scrolls
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(1000, c.windowHeight);
        window.show();
        BottomSheet sheet(pickerContent(c.asked), &window);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        EXPECT_GE(sheet.height(), c.expectedAtLeast) << "window " << c.windowHeight;
        EXPECT_LE(sheet.height(), c.windowHeight * 9 / 10 + 1) << "window " << c.windowHeight;
        auto* scroll = sheet.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        const bool scrolls = scroll->verticalScrollBar()->maximum() > 0;
        EXPECT_EQ(scrolls, c.asked > c.windowHeight * 9 / 10) << "window " << c.windowHeight;
        sheet.close();
    }
}

} // namespace vd
