#include "shared/charts/bar_strip_chart.h"

#include "shared/charts/entry_tips.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vd {

void fillTopRoundedBar(QPainter& p, const QRectF& bar, qreal radius, const QColor& color) {
    if (bar.height() <= 0 || bar.width() <= 0)
        return;
    const qreal r = std::min({radius, bar.width() / 2, bar.height()});
    QPainterPath path;
    path.moveTo(bar.bottomLeft());
    path.lineTo(bar.left(), bar.top() + r);
    path.quadTo(bar.topLeft(), QPointF(bar.left() + r, bar.top()));
    path.lineTo(bar.right() - r, bar.top());
    path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + r));
    path.lineTo(bar.bottomRight());
    path.closeSubpath();
    p.fillPath(path, color);
}

namespace {
constexpr qreal kBarGap = 1.0; // on each side of a bar
constexpr qreal kStubHeight = 3.0;

template <class Series, class Height, class Color>
void paintBars(QPainter& p, const QRectF& area, const Series& series, Height heightOf, Color colorOf,
               const ColorScheme& scheme) {
    if (series.empty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal slot = area.width() / static_cast<qreal>(series.size());
    for (std::size_t i = 0; i < series.size(); ++i) {
        const qreal left = area.left() + slot * static_cast<qreal>(i) + kBarGap;
        const qreal width = std::max<qreal>(slot - 2 * kBarGap, 0);
        if (!series[i]) {
            fillTopRoundedBar(p, QRectF(left, area.bottom() - kStubHeight, width, kStubHeight), 1.0,
                              scheme.outlineVariant);
            continue;
        }
        const qreal h = std::clamp(heightOf(*series[i]), 0.0, 1.0) * area.height();
        fillTopRoundedBar(p, QRectF(left, area.bottom() - h, width, h), 2.0, colorOf(*series[i]));
    }
    p.restore();
}
} // namespace

BarStripChart::BarStripChart(IntSeries series, ValueColor color, int height, int maxValue, QWidget* parent)
    : QWidget(parent)
    , m_series(std::move(series))
    , m_color(std::move(color))
    , m_maxValue(maxValue) {
    setObjectName(QStringLiteral("barStripChart"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BarStripChart::setSeries(IntSeries series) {
    m_series = std::move(series);
    update();
}

void BarStripChart::paint(QPainter& painter, const QRectF& area, const IntSeries& series,
                          const ValueColor& color, int maxValue, const ColorScheme& scheme) {
    const double m = std::clamp(maxValue, 1, 1'000'000);
    paintBars(
        painter, area, series, [m](int v) { return v / m; },
        [&](int v) { return color ? color(v) : scheme.primary; }, scheme);
}

void BarStripChart::paintPlain(QPainter& painter, const QRectF& area, const RealSeries& series,
                               double maxValue, const QColor& color, const ColorScheme& scheme) {
    const double m = maxValue > 0 ? maxValue : 1.0;
    paintBars(
        painter, area, series, [m](double v) { return v / m; }, [&](double) { return color; }, scheme);
}

void BarStripChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QRectF(rect()), m_series, m_color, m_maxValue);
}

void BarStripChart::setEntryLabels(const QString& name, QStringList labels) {
    m_labels = std::move(labels);
    EntryTips::describe(this, name, m_labels);
}

bool BarStripChart::event(QEvent* event) {
    if (EntryTips::showTip(this, event, m_labels))
        return true;
    return QWidget::event(event);
}

} // namespace vd
