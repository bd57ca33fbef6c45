#include "shared/charts/simple_line_chart.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace vd {
namespace {

constexpr SimpleLineBand kOptimalPh{6.0, 7.0};

TEST(SimpleLineChart, TheRangeHoldsTheBandAndTheValuesSpreadEvenly) {
    // Values inside the band: the range is the band, 6 to 7.
    auto g = simpleLineGeometry({6.5, 7.0, 6.0}, kOptimalPh, 100, 80);
    ASSERT_EQ(g.points.size(), 3u);
    EXPECT_EQ(g.points[0], QPointF(0, 40));
    EXPECT_EQ(g.points[1], QPointF(50, 0));
    EXPECT_EQ(g.points[2], QPointF(100, 80));
    EXPECT_EQ(g.band, QRectF(0, 0, 100, 80));
    // A value below the band stretches the range down to it.
    g = simpleLineGeometry({5.0, 7.0}, kOptimalPh, 100, 80);
    EXPECT_EQ(g.points[0].y(), 80);
    EXPECT_EQ(g.band, QRectF(0, 0, 100, 40));
}

TEST(SimpleLineChart, EdgeCasesGiveFinitePlaces) {
    const struct {
        const char* what;
        std::vector<double> values;
        std::optional<SimpleLineBand> band;
        std::size_t points;
    } cases[] = {
        {"no value", {}, kOptimalPh, 0},
        {"one value", {6.4}, kOptimalPh, 1},
        {"all one value, no band", {5, 5, 5}, std::nullopt, 3},
        {"not a number dropped", {std::nan(""), 6.2, INFINITY}, kOptimalPh, 1},
    };
    for (const auto& c : cases) {
        const auto g = simpleLineGeometry(c.values, c.band, 120, 80);
        ASSERT_EQ(g.points.size(), c.points) << c.what;
        EXPECT_EQ(g.band.has_value(), c.points > 0 && c.band.has_value()) << c.what;
        for (const QPointF& p : g.points) {
            EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << c.what;
            EXPECT_GE(p.y(), 0) << c.what;
            EXPECT_LE(p.y(), 80) << c.what;
        }
    }
    EXPECT_EQ(simpleLineGeometry({6.4}, kOptimalPh, 120, 80).points[0].x(), 0);
    // One value with no band: a range of 1 from itself, at the bottom.
    EXPECT_EQ(simpleLineGeometry({5, 5}, std::nullopt, 120, 80).points[1], QPointF(120, 80));
}

TEST(SimpleLineChart, NewValuesRepaint) {
    SimpleLineChart chart(80, Qt::darkGreen);
    chart.setBand(6, 7, QColor(0, 0, 0, 60));
    chart.resize(200, 80);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.setValues({6.0, 6.5});
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.paints() > 0; }));
    const QImage first = chart.grab().toImage();
    const int before = chart.paints();
    chart.setValues({7.5, 5.5});
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart.paints() > before; }));
    EXPECT_NE(chart.grab().toImage(), first);
}

} // namespace
} // namespace vd
