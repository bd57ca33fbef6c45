#include "shared/charts/simple_line_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vd {

SimpleLineGeometry simpleLineGeometry(const std::vector<double>& values, std::optional<SimpleLineBand> band,
                                      double width, double height) {
    SimpleLineGeometry g;
    std::vector<double> shown;
    for (double v : values)
        if (std::isfinite(v))
            shown.push_back(v);
    if (shown.empty())
        return g;
    const double w = std::isfinite(width) ? std::max(0.0, width) : 0.0;
    const double h = std::isfinite(height) ? std::max(0.0, height) : 0.0;
    double lo = *std::min_element(shown.begin(), shown.end());
    double hi = *std::max_element(shown.begin(), shown.end());
    if (band) {
        lo = std::min(lo, band->low);
        hi = std::max(hi, band->high);
    }
    double range = hi - lo;
    if (!std::isfinite(range) || range < 0.001)
        range = 1;
    const auto y = [&](double v) {
        const double at = h - (v - lo) / range * h;
        return std::isfinite(at) ? at : h;
    };
    const std::size_t n = shown.size();
    for (std::size_t i = 0; i < n; ++i)
        g.points.emplace_back(n == 1 ? 0.0 : w / double(n - 1) * double(i), y(shown[i]));
    if (band && std::isfinite(band->low) && std::isfinite(band->high))
        g.band = QRectF(QPointF(0, y(band->high)), QPointF(w, y(band->low))).normalized();
    return g;
}

SimpleLineChart::SimpleLineChart(int height, QColor lineColor, QWidget* parent)
    : QWidget(parent)
    , m_lineColor(std::move(lineColor)) {
    setObjectName(QStringLiteral("simpleLineChart"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SimpleLineChart::setBand(double low, double high, QColor color) {
    m_band = SimpleLineBand{low, high};
    m_bandColor = std::move(color);
    update();
}

void SimpleLineChart::setValues(std::vector<double> values) {
    if (values == m_values)
        return;
    m_values = std::move(values);
    update();
}

void SimpleLineChart::paintEvent(QPaintEvent*) {
    ++m_paints;
    // Keep the dots inside the box.
    const double inset = 3;
    const SimpleLineGeometry g = simpleLineGeometry(m_values, m_band, std::max(1.0, width() - 2 * inset),
                                                    std::max(1.0, height() - 2 * inset));
    if (g.points.empty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (layoutDirection() == Qt::RightToLeft) {
        p.translate(width(), 0);
        p.scale(-1, 1);
    }
    p.translate(inset, inset);
    if (g.band)
        p.fillRect(g.band->adjusted(-inset, 0, inset, 0), m_bandColor);
    QPainterPath path;
    path.moveTo(g.points.front());
    for (std::size_t i = 1; i < g.points.size(); ++i)
        path.lineTo(g.points[i]);
    QPen pen(m_lineColor, 2);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(m_lineColor);
    for (const QPointF& at : g.points)
        p.drawEllipse(at, 3, 3);
}

} // namespace vd
