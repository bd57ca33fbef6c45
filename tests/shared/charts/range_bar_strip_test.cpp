#include "shared/charts/range_bar_strip.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(RangeBarStrip, BarsSitInTheirColumnsBetweenTheirHeights) {
    const auto rects =
        rangeBarRects({RangeBar{0, 60}, std::nullopt, RangeBar{20, 50}, RangeBar{10, 10}}, 200, 60, 2);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0], QRectF(2, 0, 46, 60));
    EXPECT_FALSE(rects[1]);
    EXPECT_EQ(rects[2], QRectF(102, 10, 46, 30));
    // A zero-height bar lies on its line.
    EXPECT_EQ(rects[3], QRectF(152, 50, 46, 0));
}

TEST(RangeBarStrip, OutOfRangeHeightsAreClampedAndNeverNaN) {
    const auto rects =
        rangeBarRects({RangeBar{-5, 500}, RangeBar{std::nan(""), INFINITY}, RangeBar{40, 20}}, 30, 60, 40);
    for (const auto& r : rects) {
        ASSERT_TRUE(r);
        for (double v : {r->left(), r->top(), r->width(), r->height()})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(r->top(), 0);
        EXPECT_LE(r->bottom(), 60);
        EXPECT_GE(r->width(), 0);
    }
    EXPECT_EQ(rects[0]->height(), 60);
    EXPECT_EQ(*rects[2], QRectF(25, 20, 0, 20)); // the gap is at most half a column
    EXPECT_TRUE(rangeBarRects({}, 100, 60, 2).empty());
}

TEST(RangeBarStrip, NewBarsRepaintAndColumnsFollowTheReadingDirection) {
    RangeBarStrip strip(60, {.color = Qt::darkGreen});
    strip.resize(120, 60);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    strip.setBars({RangeBar{0, 10}, RangeBar{0, 60}}, {QStringLiteral("Jan"), QStringLiteral("Feb")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip.paints() > 0; }));
    const QImage first = strip.grab().toImage();
    const int before = strip.paints();
    strip.setBars({RangeBar{0, 60}, RangeBar{0, 10}}, {QStringLiteral("Jan"), QStringLiteral("Feb")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip.paints() > before; }));
    EXPECT_NE(strip.grab().toImage(), first);
    EXPECT_EQ(strip.tipAt(strip.columnAt(QPoint(10, 30))), QStringLiteral("Jan"));
    strip.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(strip.tipAt(strip.columnAt(QPoint(10, 30))), QStringLiteral("Feb"));
    EXPECT_EQ(strip.columnAt(QPoint(-1, 30)), -1);
}

} // namespace
} // namespace vd
