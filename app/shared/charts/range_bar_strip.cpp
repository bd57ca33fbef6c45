#include "shared/charts/range_bar_strip.h"

#include "shared/charts/bar_strip_chart.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace vd {

std::vector<std::optional<QRectF>> rangeBarRects(const std::vector<std::optional<RangeBar>>& bars,
                                                 double width, double height, double sideGap) {
    std::vector<std::optional<QRectF>> rects;
    rects.reserve(bars.size());
    if (bars.empty())
        return rects;
    const double w = std::isfinite(width) ? std::max(0.0, width) : 0.0;
    const double h = std::isfinite(height) ? std::max(0.0, height) : 0.0;
    const double slot = w / double(bars.size());
    const double gap = std::isfinite(sideGap) ? std::clamp(sideGap, 0.0, slot / 2) : 0.0;
    const auto clampHeight = [h](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, h) : 0.0; };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (!bars[i]) {
            rects.emplace_back();
            continue;
        }
        const double low = clampHeight(std::min(bars[i]->bottom, bars[i]->top));
        const double high = clampHeight(std::max(bars[i]->bottom, bars[i]->top));
        rects.emplace_back(QRectF(slot * double(i) + gap, h - high, slot - 2 * gap, high - low));
    }
    return rects;
}

RangeBarStrip::RangeBarStrip(int height, RangeBarLook look, QWidget* parent)
    : QWidget(parent)
    , m_look(std::move(look)) {
    setObjectName(QStringLiteral("rangeBarStrip"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RangeBarStrip::setBars(std::vector<std::optional<RangeBar>> bars, QStringList tips) {
    m_tips = std::move(tips);
    if (bars == m_bars)
        return;
    m_bars = std::move(bars);
    update();
}

int RangeBarStrip::columnAt(const QPoint& point) const {
    if (m_bars.empty() || width() <= 0 || point.x() < 0 || point.x() >= width())
        return -1;
    int column = int(double(point.x()) / double(width()) * double(m_bars.size()));
    column = std::clamp(column, 0, int(m_bars.size()) - 1);
    return layoutDirection() == Qt::RightToLeft ? int(m_bars.size()) - 1 - column : column;
}

bool RangeBarStrip::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = tipAt(columnAt(help->pos()));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(e);
}

void RangeBarStrip::paintEvent(QPaintEvent*) {
    ++m_paints;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (layoutDirection() == Qt::RightToLeft) {
        p.translate(width(), 0);
        p.scale(-1, 1);
    }
    p.setPen(Qt::NoPen);
    for (const auto& rect : rangeBarRects(m_bars, width(), height(), m_look.sideGap)) {
        if (!rect || rect->height() <= 0 || rect->width() <= 0)
            continue;
        if (m_look.topCornersOnly) {
            fillTopRoundedBar(p, *rect, m_look.radius, m_look.color);
        } else {
            const double r = std::min({m_look.radius, rect->width() / 2, rect->height() / 2});
            p.setBrush(m_look.color);
            p.drawRoundedRect(*rect, r, r);
        }
    }
}

} // namespace vd
