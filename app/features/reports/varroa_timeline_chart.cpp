/*
 * Draws counts over time as one line with dots per series, over a dashed threshold and the series'
 * dated markers. The constructor finds the time span of all counts, and painting maps dates and
 * values through that span and the given maximum. Releasing the left mouse button emits a signal.
 */
#include "features/reports/varroa_timeline_chart.h"

#include "shared/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vd {

namespace {

constexpr double kVarroaInset = 5;

} // namespace

VarroaTimelineChart::VarroaTimelineChart(std::vector<VarroaTimelineSeries> series, int maximum, int threshold,
                                         QWidget* parent)
    : QWidget(parent)
    , m_series(std::move(series))
    , m_maximum(maximum)
    , m_threshold(threshold) {
    setObjectName(QStringLiteral("varroaTimeline"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    bool any = false;
    // All series share one time axis. Markers don't widen it.
    for (const auto& s : m_series)
        for (const auto& c : s.counts) {
            const qint64 at = c.date.toSecsSinceEpoch();
            m_first = any ? std::min(m_first, at) : at;
            m_last = any ? std::max(m_last, at) : at;
            any = true;
        }
}

double VarroaTimelineChart::xFor(const QDateTime& at, double width) const {
    const qint64 span = m_last - m_first;
    // With a single moment there is no span to divide by, so it lands in the middle.
    if (span == 0)
        return width / 2;
    const double f = double(at.toSecsSinceEpoch() - m_first) / double(span);
    // A marker dated outside the counts is held at the edge: with counts from 1000 to 2000 s, one
    // at 2500 s gives 1.5, clamped to 1.
    return std::clamp(f, 0.0, 1.0) * width;
}

void VarroaTimelineChart::paintEvent(QPaintEvent*) {
    const auto& s = activeColorScheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn inset by a dot's size, so the dots at the edges show whole.
    p.translate(kVarroaInset, kVarroaInset);
    const double w = width() - 2 * kVarroaInset, h = height() - 2 * kVarroaInset;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const auto x = [&](const QDateTime& at) {
        const double v = xFor(at, w);
        // Time runs from right to left here: at a width of 200, 50 becomes 150.
        return rtl ? w - v : v;
    };
    // Painter y grows downwards, so zero lies at the bottom: with a maximum of 20 and h of 100, 5
    // is drawn at 75.
    const auto y = [&](double v) { return h - v / m_maximum * h; };
    for (const auto& series : m_series)
        for (const auto& marker : series.markers) {
            const double mx = x(marker.date);
            QColor line = series.color;
            line.setAlpha(100);
            p.setPen(QPen(line, 1.5));
            p.drawLine(QPointF(mx, 0), QPointF(mx, h));
            QColor fill = series.color;
            fill.setAlpha(180);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            // Half the base equals the inset, so a marker at either end still fits the widget.
            p.drawPolygon(QPolygonF({QPointF(mx - 5, h), QPointF(mx + 5, h), QPointF(mx, h - 9)}));
        }
    const double ty = y(m_threshold);
    p.setPen(QPen(s.error, 1.5));
    // Dashes of 6 with gaps of 4, the last cut at the edge: at a width of 93 it runs from 90 to
    // 93.
    for (double start = 0; start < w; start += 10)
        p.drawLine(QPointF(start, ty), QPointF(std::min(start + 6, w), ty));
    for (const auto& series : m_series) {
        if (series.counts.empty())
            continue;
        QPainterPath path;
        for (std::size_t i = 0; i < series.counts.size(); ++i) {
            const QPointF pt(x(series.counts[i].date), y(series.counts[i].count));
            i == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        QPen pen(series.color, 2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Otherwise the brush left from markers or the previous series' dots would fill the area
        // under the line.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(series.color);
        // A series with one count has no line segment, so its dot alone shows it.
        for (const auto& c : series.counts)
            p.drawEllipse(QPointF(x(c.date), y(c.count)), 3.5, 3.5);
    }
}

void VarroaTimelineChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT tapped();
    QWidget::mouseReleaseEvent(event);
}

} // namespace vd
