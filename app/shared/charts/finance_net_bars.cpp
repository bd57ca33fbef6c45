#include "shared/charts/finance_net_bars.h"

#include "shared/snack_bar.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

constexpr int kNetBarLabelGap = 4;
constexpr int kNetBarMargin = 2;

QFont netBarLabelFont() {
    QFont font = typeFont(TypeRole::labelSmall);
    font.setPixelSize(9);
    return font;
}

// A bar with its two corners at the free end rounded.
QPainterPath netBarPath(const QRectF& r, bool roundTop) {
    QPainterPath path;
    const double radius = std::min({2.0, r.width() / 2, r.height()});
    if (roundTop) {
        path.moveTo(r.bottomLeft());
        path.lineTo(r.left(), r.top() + radius);
        path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
        path.lineTo(r.right() - radius, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
        path.lineTo(r.bottomRight());
    } else {
        path.moveTo(r.topLeft());
        path.lineTo(r.left(), r.bottom() - radius);
        path.quadTo(r.bottomLeft(), QPointF(r.left() + radius, r.bottom()));
        path.lineTo(r.right() - radius, r.bottom());
        path.quadTo(r.bottomRight(), QPointF(r.right(), r.bottom() - radius));
        path.lineTo(r.topRight());
    }
    path.closeSubpath();
    return path;
}

} // namespace

std::vector<FinanceNetBarLength> financeNetBarLengths(const std::vector<double>& values, double height) {
    double scale = 1.0;
    for (const double v : values)
        if (std::isfinite(v))
            scale = std::max(scale, std::fabs(v));
    const double usable = std::max(0.0, height / 2 - 4);
    std::vector<FinanceNetBarLength> out;
    for (const double v : values) {
        FinanceNetBarLength l;
        if (std::isfinite(v) && v > 0)
            l.up = v / scale * usable;
        else if (std::isfinite(v) && v < 0)
            l.down = -v / scale * usable;
        out.push_back(l);
    }
    return out;
}

FinanceNetBars::FinanceNetBars(std::vector<FinanceNetBarItem> items, int barHeight, QWidget* parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_barHeight(barHeight) {
    setObjectName(QStringLiteral("financeNetBars"));
    const int labels = m_items.empty() ? 0 : QFontMetrics(netBarLabelFont()).height() + kNetBarLabelGap;
    setFixedHeight(m_items.empty() ? 0 : m_barHeight + labels);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QRectF FinanceNetBars::columnOf(int index) const {
    const double share = double(width()) / double(std::max<std::size_t>(m_items.size(), 1));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int slot = rtl ? int(m_items.size()) - 1 - index : index;
    return QRectF(slot * share + kNetBarMargin, 0, std::max(0.0, share - 2 * kNetBarMargin), m_barHeight);
}

int FinanceNetBars::itemAt(const QPoint& point) const {
    if (m_items.empty() || point.y() < 0 || point.y() > height())
        return -1;
    const double share = double(width()) / double(m_items.size());
    int slot = std::clamp(int(point.x() / share), 0, int(m_items.size()) - 1);
    return layoutDirection() == Qt::RightToLeft ? int(m_items.size()) - 1 - slot : slot;
}

void FinanceNetBars::paintEvent(QPaintEvent*) {
    if (m_items.empty())
        return;
    const auto& s = activeColorScheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    std::vector<double> values;
    for (const auto& item : m_items)
        values.push_back(item.value);
    const auto lengths = financeNetBarLengths(values, m_barHeight);
    const double half = m_barHeight / 2.0;
    p.setFont(netBarLabelFont());
    for (int i = 0; i < int(m_items.size()); ++i) {
        const QRectF col = columnOf(i);
        const auto& l = lengths[std::size_t(i)];
        if (l.up > 0)
            p.fillPath(netBarPath(QRectF(col.left(), half - 0.5 - l.up, col.width(), l.up), true), s.primary);
        if (l.down > 0)
            p.fillPath(netBarPath(QRectF(col.left(), half + 0.5, col.width(), l.down), false), s.error);
        p.fillRect(QRectF(col.left(), half - 0.5, col.width(), 1), s.outlineVariant);
        p.setPen(s.outline);
        p.drawText(QRectF(col.left(), m_barHeight + kNetBarLabelGap, col.width(), height() - m_barHeight),
                   Qt::AlignHCenter | Qt::AlignTop, m_items[std::size_t(i)].label);
    }
}

void FinanceNetBars::mouseReleaseEvent(QMouseEvent* event) {
    const int i = itemAt(event->position().toPoint());
    if (i < 0)
        return;
    const auto& item = m_items[std::size_t(i)];
    SnackBar bar;
    bar.text = item.tapLabel + QStringLiteral(": ") + QChar(0x2066) + item.valueText + QChar(0x2069);
    bar.durationMs = 2000;
    showSnackBarNow(SnackBarMessenger::root(), bar);
}

} // namespace vd
