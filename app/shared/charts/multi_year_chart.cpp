#include "shared/charts/multi_year_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vd {

QPointF multiYearPlace(int month, std::int64_t count, std::int64_t top, double width, double height) {
    const double scale = double(std::max<std::int64_t>(1, top));
    return {width / 11.0 * month, height - double(count) / scale * height};
}

std::int64_t multiYearTop(const std::vector<MultiYearSeries>& series) {
    std::int64_t top = 1;
    for (const MultiYearSeries& s : series)
        for (std::int64_t n : s.monthly)
            top = std::max(top, n);
    return top;
}

MultiYearChart::MultiYearChart(int height, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("multiYearChart"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MultiYearChart::setSeries(std::vector<MultiYearSeries> series) {
    m_series = std::move(series);
    update();
}

void MultiYearChart::paintEvent(QPaintEvent*) {
    if (m_series.empty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const std::int64_t top = multiYearTop(m_series);
    const double inset = 2;
    const double w = std::max(1.0, width() - 2 * inset);
    const double h = std::max(1.0, height() - 2 * inset);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The oldest first, so the newest year is drawn on top.
    for (int i = int(m_series.size()) - 1; i >= 0; --i) {
        const MultiYearSeries& s = m_series[std::size_t(i)];
        QPainterPath path;
        for (int m = 0; m < 12; ++m) {
            QPointF at = multiYearPlace(m, s.monthly[std::size_t(m)], top, w, h);
            at = QPointF(inset + (rtl ? w - at.x() : at.x()), inset + at.y());
            if (m == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        QPen pen(s.color, i == 0 ? 2.0 : 1.5);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawPath(path);
    }
}

} // namespace vd
