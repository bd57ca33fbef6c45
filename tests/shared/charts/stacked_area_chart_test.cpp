#include "shared/charts/stacked_area_chart.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace vd {
namespace {

bool stackedFinite(const QPolygonF& polygon) {
    for (const QPointF& p : polygon)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    return true;
}

TEST(StackedAreaChart, BandsStackFromTheBottomAcrossTheWidth) {
    const auto bands = stackedAreaBands({{50, 30, 20}, {100, 0, 0}, {0, 0, 0}}, 200, 100);
    // The active band: along the bottom, back along the active share.
    EXPECT_EQ(bands[0], QPolygonF({{0, 100}, {100, 100}, {200, 100}, {200, 100}, {100, 0}, {0, 50}}));
    EXPECT_EQ(bands[1], QPolygonF({{0, 50}, {100, 0}, {200, 100}, {200, 100}, {100, 0}, {0, 20}}));
    // A month with nothing counted has no died share either: its column stays empty.
    EXPECT_EQ(bands[2], QPolygonF({{0, 20}, {100, 0}, {200, 100}, {200, 100}, {100, 0}, {0, 0}}));
}

TEST(StackedAreaChart, EdgeCasesStayInsideTheBoxAndFinite) {
    const struct {
        const char* what;
        std::vector<StackedAreaPoint> points;
        double width;
        bool drawn;
    } cases[] = {
        {"no point", {}, 100, false},
        {"one point", {{40, 40, 20}}, 100, false},
        {"all one value", {{50, 50, 0}, {50, 50, 0}, {50, 50, 0}}, 100, true},
        {"shares past 100 and NaN", {{150, 20, 0}, {std::nan(""), INFINITY, -5}}, 100, true},
        {"no width", {{50, 50, 0}, {10, 10, 10}}, 0, true},
    };
    for (const auto& c : cases) {
        const auto bands = stackedAreaBands(c.points, c.width, 80);
        for (const QPolygonF& band : bands) {
            EXPECT_EQ(band.isEmpty(), !c.drawn) << c.what;
            EXPECT_TRUE(stackedFinite(band)) << c.what;
            for (const QPointF& p : band) {
                EXPECT_GE(p.y(), 0) << c.what;
                EXPECT_LE(p.y(), 80) << c.what;
                EXPECT_LE(p.x(), std::max(0.0, c.width)) << c.what;
            }
        }
    }
}

TEST(StackedAreaChart, NewPointsRepaintAndTheSamePointsDoNot) {
    StackedAreaChart chart(80, {Qt::darkGreen, Qt::blue, Qt::red});
    chart.resize(200, 80);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.setPoints({{100, 0, 0}, {50, 50, 0}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.paints() > 0; }));
    const QImage first = chart.grab().toImage();
    const int before = chart.paints();
    chart.setPoints({{0, 0, 100}, {50, 50, 0}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart.paints() > before; }));
    EXPECT_NE(chart.grab().toImage(), first);
    const int after = chart.paints();
    chart.setPoints({{0, 0, 100}, {50, 50, 0}});
    QTest::qWait(30);
    EXPECT_EQ(chart.paints(), after);
}

} // namespace
} // namespace vd
