#include "shared/charts/multi_line_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vd {

std::optional<MultiLineScale> multiLineScaleOf(const std::vector<MultiLineSeries>& series) {
    std::optional<MultiLineScale> scale;
    for (const MultiLineSeries& s : series)
        for (const auto& [day, value] : s.points) {
            if (!scale) {
                scale = MultiLineScale{day, day, value, value};
                continue;
            }
            scale->first = std::min(scale->first, day);
            scale->last = std::max(scale->last, day);
            scale->lowest = std::min(scale->lowest, value);
            scale->highest = std::max(scale->highest, value);
        }
    return scale;
}

QPointF multiLinePlace(const std::pair<QDate, double>& point, const MultiLineScale& scale, double width,
                       double height) {
    // Calendar days, so a clock change between two points moves neither.
    const double days = double(std::max<qint64>(0, scale.first.daysTo(scale.last)) + 1);
    double range = scale.highest - scale.lowest;
    if (!std::isfinite(range) || std::abs(range) < 0.001)
        range = 1;
    const double x = double(scale.first.daysTo(point.first)) / days * width;
    const double y = height - (point.second - scale.lowest) / range * height;
    return {std::isfinite(x) ? x : 0.0, std::isfinite(y) ? y : height};
}

MultiLineChart::MultiLineChart(int height, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("multiLineChart"));
    setFixedHeight(height);
    setMinimumWidth(80);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MultiLineChart::setData(std::vector<MultiLineSeries> series, MultiLineScale scale) {
    m_series = std::move(series);
    m_scale = scale;
    m_painted.drop();
    update();
}

void MultiLineChart::paintEvent(QPaintEvent*) {
    ++m_paints;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (QPixmap* picture = m_painted.redraw(*this, m_paintedRightToLeft != rtl)) {
        m_paintedRightToLeft = rtl;
        paintLines(*picture);
    }
    m_painted.paintOn(*this);
}

void MultiLineChart::paintLines(QPaintDevice& device) const {
    QPainter p(&device);
    p.setRenderHint(QPainter::Antialiasing);
    // Keep the dots inside the box.
    const double inset = 3;
    const double w = std::max(1.0, width() - 2 * inset);
    const double h = std::max(1.0, height() - 2 * inset);
    const bool rtl = m_paintedRightToLeft;
    for (const MultiLineSeries& s : m_series) {
        if (s.points.empty())
            continue;
        std::vector<QPointF> places;
        for (const auto& point : s.points) {
            QPointF at = multiLinePlace(point, m_scale, w, h);
            at = QPointF(inset + (rtl ? w - at.x() : at.x()), inset + at.y());
            places.push_back(at);
        }
        // A lone point has no line to stroke (a path of one point draws nothing), only its dot.
        if (places.size() > 1) {
            QPainterPath path;
            path.moveTo(places.front());
            for (std::size_t i = 1; i < places.size(); ++i)
                path.lineTo(places[i]);
            p.setPen(QPen(s.color, 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(s.color);
        for (const QPointF& at : places)
            p.drawEllipse(at, 3, 3);
    }
}

} // namespace vd
