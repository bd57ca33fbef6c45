#include "shared/charts/month_strip_chart.h"

#include "l10n/date_formats.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QPainter>
#include <algorithm>

namespace vd {

namespace {

// The bars stop short of the top, so the tallest month still reads against its normal.
constexpr double kFill = 0.92;

QFont monthStripFont() {
    QFont font = typeFont(TypeRole::labelSmall);
    font.setPixelSize(10);
    return font;
}

} // namespace

MonthStripChart::MonthStripChart(std::vector<MonthStripCell> cells, QSet<int> droughtMonths, int stripHeight,
                                 QWidget* parent)
    : QWidget(parent)
    , m_cells(std::move(cells))
    , m_drought(std::move(droughtMonths))
    , m_stripHeight(stripHeight) {
    setObjectName(QStringLiteral("monthStrip"));
    setFixedHeight(stripHeight + QFontMetrics(monthStripFont()).height() + 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double MonthStripChart::scale() const {
    double scale = 1;
    for (const MonthStripCell& c : m_cells)
        scale = std::max({scale, double(c.flyableDays.value_or(0)), double(c.normalDays.value_or(0))});
    return scale;
}

double MonthStripChart::barHeight(const MonthStripCell& cell, double area) const {
    if (!cell.flyableDays)
        return 0;
    return std::clamp(*cell.flyableDays / scale() * kFill * area, 0.0, area);
}

void MonthStripChart::paintEvent(QPaintEvent*) {
    if (m_cells.empty())
        return;
    const ColorScheme& s = activeColorScheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(monthStripFont());
    const double area = m_stripHeight;
    const double top = scale();
    const double width = double(this->width()) / double(m_cells.size());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const MonthStripCell& c = m_cells[i];
        const std::size_t slot = rtl ? m_cells.size() - 1 - i : i;
        const QRectF column(double(slot) * width, 0, width, area);
        const double h = barHeight(c, area);
        if (h > 0) {
            const QRectF box(column.left() + width * 0.2, area - h, width * 0.6, h);
            // Rounded at the top only: the foot stands square on the base line.
            p.setPen(Qt::NoPen);
            p.setBrush(m_drought.contains(c.month) ? s.tertiary : s.primary);
            p.drawRoundedRect(box, 2, 2);
            p.drawRect(QRectF(box.left(), box.bottom() - std::min(2.0, h), box.width(), std::min(2.0, h)));
        }
        if (c.normalDays) {
            const double y = area - std::clamp(*c.normalDays / top * kFill * area, 0.0, area - 2);
            p.setPen(QPen(withAlpha(s.outline, 0.55), 1.5));
            p.drawLine(QPointF(column.left() + 2, y), QPointF(column.right() - 2, y));
        }
        const QString letter =
            DateFormats::format(QDateTime(QDate(2001, c.month, 1), QTime(12, 0)), DateFormats::Skeleton::MMM)
                .left(1);
        p.setPen(s.onSurfaceVariant);
        p.drawText(QRectF(column.left(), area + 2, width, height() - area - 2), Qt::AlignCenter, letter);
    }
}

} // namespace vd
