#include "shared/charts/stacked_area_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

double stackedShare(double percent) {
    return std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) / 100.0 : 0.0;
}

} // namespace

std::array<QPolygonF, 3> stackedAreaBands(const std::vector<StackedAreaPoint>& points, double width,
                                          double height) {
    std::array<QPolygonF, 3> bands;
    const std::size_t n = points.size();
    if (n < 2)
        return bands;
    const double w = std::isfinite(width) ? std::max(0.0, width) : 0.0;
    const double h = std::isfinite(height) ? std::max(0.0, height) : 0.0;
    // The four lines of each point, bottom up: the base and the top of each band.
    std::vector<std::array<double, 4>> lines;
    lines.reserve(n);
    for (const StackedAreaPoint& p : points) {
        const double first = stackedShare(p.bottom);
        const double second = std::min(1.0, first + stackedShare(p.middle));
        const double third = std::min(1.0, second + stackedShare(p.top));
        lines.push_back({h, (1 - first) * h, (1 - second) * h, (1 - third) * h});
    }
    const auto x = [&](std::size_t i) { return w / double(n - 1) * double(i); };
    for (std::size_t band = 0; band < 3; ++band) {
        QPolygonF& outline = bands[band];
        for (std::size_t i = 0; i < n; ++i)
            outline << QPointF(x(i), lines[i][band]);
        for (std::size_t i = n; i-- > 0;)
            outline << QPointF(x(i), lines[i][band + 1]);
    }
    return bands;
}

StackedAreaChart::StackedAreaChart(int height, std::array<QColor, 3> colors, QWidget* parent)
    : QWidget(parent)
    , m_colors(std::move(colors)) {
    setObjectName(QStringLiteral("stackedAreaChart"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StackedAreaChart::setPoints(std::vector<StackedAreaPoint> points) {
    if (points == m_points)
        return;
    m_points = std::move(points);
    update();
}

void StackedAreaChart::paintEvent(QPaintEvent*) {
    ++m_paints;
    // Drawn once into an image and then copied: the three smoothed fills are most of a report
    // page's paint, and the page paints again as it scrolls.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (QPixmap* picture = m_drawn.redraw(*this, m_drawnPoints != m_points || m_drawnRtl != rtl)) {
        m_drawnPoints = m_points;
        m_drawnRtl = rtl;
        const auto bands = stackedAreaBands(m_points, width(), height());
        QPainter p(picture);
        p.setRenderHint(QPainter::Antialiasing);
        if (rtl) {
            p.translate(width(), 0);
            p.scale(-1, 1);
        }
        p.setPen(Qt::NoPen);
        for (std::size_t i = 0; i < bands.size(); ++i) {
            QColor c = m_colors[i];
            c.setAlpha(200);
            p.setBrush(c);
            p.drawPolygon(bands[i]);
        }
    }
    m_drawn.paintOn(*this);
}

} // namespace vd
