#include "shared/charts/dot_timeline.h"

#include "shared/charts/entry_tips.h"

#include <QPainter>

namespace vd {

namespace {
constexpr qreal kCellGap = 1.5; // on each side of a cell
}

DotTimeline::DotTimeline(IntSeries series, ValueColor color, int height, qreal cornerRadius, QWidget* parent)
    : QWidget(parent)
    , m_series(std::move(series))
    , m_color(std::move(color))
    , m_radius(cornerRadius) {
    setObjectName(QStringLiteral("dotTimeline"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DotTimeline::setSeries(IntSeries series) {
    m_series = std::move(series);
    update();
}

void DotTimeline::paint(QPainter& p, const QRectF& area, const IntSeries& series, const ValueColor& color,
                        qreal cornerRadius, const ColorScheme& scheme) {
    if (series.empty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal slot = area.width() / static_cast<qreal>(series.size());
    const QColor empty =
        scheme.surfaceContainerHighest.isValid() ? scheme.surfaceContainerHighest : scheme.surface;
    for (std::size_t i = 0; i < series.size(); ++i) {
        const QRectF cell(area.left() + slot * static_cast<qreal>(i) + kCellGap, area.top(),
                          std::max<qreal>(slot - 2 * kCellGap, 0), area.height());
        if (series[i]) {
            p.setPen(Qt::NoPen);
            p.setBrush(color ? color(*series[i]) : scheme.primary);
            p.drawRoundedRect(cell, cornerRadius, cornerRadius);
        } else {
            p.setPen(QPen(scheme.outlineVariant, 0.5));
            p.setBrush(empty);
            p.drawRoundedRect(cell.adjusted(0.25, 0.25, -0.25, -0.25), cornerRadius, cornerRadius);
        }
    }
    p.restore();
}

void DotTimeline::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QRectF(rect()), m_series, m_color, m_radius);
}

void DotTimeline::setEntryLabels(const QString& name, QStringList labels) {
    m_labels = std::move(labels);
    EntryTips::describe(this, name, m_labels);
}

bool DotTimeline::event(QEvent* event) {
    if (EntryTips::showTip(this, event, m_labels))
        return true;
    return QWidget::event(event);
}

} // namespace vd
