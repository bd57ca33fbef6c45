#include "shared/charts/sparkline_chart.h"

#include <QPainter>
#include <algorithm>

namespace vd {

namespace {
constexpr qreal kStroke = 2.0;
}

SparklineChart::SparklineChart(RealSeries series, int height, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_series(std::move(series))
    , m_color(std::move(color)) {
    setObjectName(QStringLiteral("sparklineChart"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SparklineChart::setSeries(RealSeries series) {
    if (series == m_series)
        return;
    m_series = std::move(series);
    update();
}

void SparklineChart::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QColor SparklineChart::lineColor() const {
    return m_color.isValid() ? m_color : activeColorScheme().primary;
}

QPainterPath SparklineChart::linePath(const QRectF& area, const RealSeries& series) {
    QPainterPath path;
    double lo = 0, hi = 0;
    bool any = false;
    for (const auto& v : series) {
        if (!v)
            continue;
        lo = any ? std::min(lo, *v) : *v;
        hi = any ? std::max(hi, *v) : *v;
        any = true;
    }
    if (!any)
        return path;
    // A flat series lies along the bottom edge.
    const double range = hi - lo < 0.001 ? 1.0 : hi - lo;
    const std::size_t n = series.size();
    const qreal step = n < 2 ? 0 : area.width() / static_cast<qreal>(n - 1);
    bool inStretch = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!series[i]) {
            inStretch = false;
            continue;
        }
        const QPointF point(area.left() + static_cast<qreal>(i) * step,
                            area.bottom() - (*series[i] - lo) / range * area.height());
        if (inStretch)
            path.lineTo(point);
        else
            path.moveTo(point);
        inStretch = true;
    }
    return path;
}

void SparklineChart::paint(QPainter& p, const QRectF& area, const RealSeries& series, const QColor& color) {
    const QPainterPath path = linePath(area, series);
    if (path.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void SparklineChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Half the stroke inside on every side, so the line at the edges is not cut.
    paint(p, QRectF(rect()).adjusted(kStroke / 2, kStroke / 2, -kStroke / 2, -kStroke / 2), m_series,
          lineColor());
}

} // namespace vd
