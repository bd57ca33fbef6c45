/*
 * Draws a series of readings as a line with dots and an optional dashed limit, and spells out a
 * tapped reading in a label below. The constructor takes the points, unit and limit, and the
 * nested plot reads them straight from the chart each time it paints. A left-button release goes
 * through indexForTap to select, which stores the index, rewrites the label and asks the plot to
 * repaint. The vertical scale comes from range on each paint, so nothing is cached between paints.
 */
#include "features/reports/honey_trend_chart.h"

#include "features/reports/chart_plot_area.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

constexpr double kTrendGutter = 30;

// Keeps a flat or nearly flat span from becoming a tiny divisor: below 0.001 it counts as 1.
double trendSpanOr1(double span) {
    return span == 0 || std::abs(span) < 0.001 ? 1 : span;
}

} // namespace

// Holds no readings of its own; as a nested class it may read the chart's private members.
class HoneyTrendChart::Plot : public ChartPlotArea {
public:
    explicit Plot(HoneyTrendChart* chart)
        : ChartPlotArea(QStringLiteral("honeyTrendPlot"), 90, chart)
        , m_chart(chart) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& points = m_chart->m_points;
        if (points.empty())
            return;
        const auto& s = activeColorScheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        std::vector<double> values;
        for (const auto& pt : points)
            values.push_back(pt.value);
        // The limit takes part in the scale, so its line falls inside the plot even when every
        // reading is far from it.
        const auto [lo, hi] = range(values, m_chart->m_threshold);
        const double span = trendSpanOr1(hi - lo);
        const double w = width(), h = height();
        const std::size_t n = values.size();
        // The last dot ends short of the edge, so it shows whole.
        const double step = n < 2 ? 0 : (w - kTrendGutter - 5) / double(n - 1);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // In a right-to-left layout the position is mirrored, so the first point starts at the
        // right. With w = 335 and four points the step is 100: the dots sit at 30, 130, 230 and
        // 330, or mirrored at 305, 205, 105 and 5.
        const auto x = [&](std::size_t i) {
            const double v = kTrendGutter + double(i) * step;
            return rtl ? w - v : v;
        };
        // Widget y grows downwards, so lo maps to h and hi to 0.
        const auto y = [&](double v) { return h - (v - lo) / span * h; };
        // The faint guide is drawn before the line and dots so that it lies beneath them; the ring
        // follows later, on top.
        const std::optional<int> sel = m_chart->m_selected;
        if (sel && *sel >= 0 && std::size_t(*sel) < n) {
            QColor faint = s.primary;
            faint.setAlphaF(0.25);
            p.setPen(QPen(faint, 1));
            p.drawLine(QPointF(x(std::size_t(*sel)), 0), QPointF(x(std::size_t(*sel)), h));
        }
        QPainterPath path;
        for (std::size_t i = 0; i < n; ++i)
            i == 0 ? path.moveTo(x(i), y(values[i])) : path.lineTo(x(i), y(values[i]));
        QPen line(s.primary, 2);
        line.setCapStyle(Qt::RoundCap);
        p.setPen(line);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(s.primary);
        // An empty selection compares unequal to every index, so all dots then keep the radius 3.
        for (std::size_t i = 0; i < n; ++i)
            p.drawEllipse(QPointF(x(i), y(values[i])), sel == int(i) ? 4.5 : 3, sel == int(i) ? 4.5 : 3);
        if (sel && *sel >= 0 && std::size_t(*sel) < n) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(s.primary, 1.5));
            p.drawEllipse(QPointF(x(std::size_t(*sel)), y(values[std::size_t(*sel)])), 7, 7);
        }
        if (const auto t = m_chart->m_threshold) {
            p.setPen(QPen(s.error, 1.5));
            const double ty = y(*t);
            // Dashes of 8 pixels with gaps of 4; the last one is cut at the plot's edge.
            for (double start = kTrendGutter; start < w; start += 12) {
                const double a = rtl ? w - start : start;
                const double b = rtl ? w - std::min(start + 8, w) : std::min(start + 8, w);
                p.drawLine(QPointF(a, ty), QPointF(b, ty));
            }
        }
        QFont small = font();
        small.setPixelSize(9);
        p.setFont(small);
        p.setPen(s.outline);
        // AlignAbsolute stops Qt from mirroring AlignRight back to the left in a right-to-left
        // layout.
        const Qt::Alignment side = rtl ? (Qt::AlignRight | Qt::AlignAbsolute) : Qt::AlignLeft;
        // The labels give the padded bounds, not the extreme readings: 10 and 20 without a limit
        // show as 9.2 and 20.8.
        p.drawText(QRectF(1, 0, w - 2, 12), side | Qt::AlignTop, QString::number(hi, 'f', 1));
        p.drawText(QRectF(1, h - 12, w - 2, 12), side | Qt::AlignBottom, QString::number(lo, 'f', 1));
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        // With no points indexForTap still returns 0, which select then rejects.
        m_chart->select(indexForTap(readingX(event), width(), int(m_chart->m_points.size())));
    }

private:
    HoneyTrendChart* m_chart;
};

HoneyTrendChart::HoneyTrendChart(std::vector<HoneyTrendPoint> points, QString unit,
                                 std::optional<double> threshold, QString legend, QWidget* parent)
    : QWidget(parent)
    , m_points(std::move(points))
    , m_unit(std::move(unit))
    , m_threshold(threshold) {
    setObjectName(QStringLiteral("honeyTrendChart"));
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_plot = new Plot(this);
    column->addWidget(m_plot);
    m_readout = typeLabel(AppLocalizations::ofOrTemplate(parent).honeyTapPoint(), TypeRole::bodySmall,
                          s.onSurfaceVariant, this);
    m_readout->setObjectName(QStringLiteral("honeyTrendReadout"));
    m_readout->setWordWrap(true);
    column->addWidget(m_readout);
    // The legend row needs both a limit and a text; the dashed line is painted even when the text
    // is empty.
    if (threshold && !legend.isEmpty()) {
        auto* row = new QHBoxLayout();
        row->setSpacing(6);
        auto* bar = new QLabel(this);
        QPixmap mark(16, 2);
        mark.fill(s.error);
        bar->setPixmap(mark);
        row->addWidget(bar);
        row->addWidget(typeLabel(legend, TypeRole::bodySmall, s.error, this));
        row->addStretch(1);
        column->addLayout(row);
    }
}

std::pair<double, double> HoneyTrendChart::range(const std::vector<double>& values,
                                                 std::optional<double> threshold) {
    // The extremes below are dereferenced, so an empty series must leave here.
    if (values.empty())
        return {0, 1};
    double hi = *std::max_element(values.begin(), values.end());
    double lo = *std::min_element(values.begin(), values.end());
    if (threshold) {
        hi = std::max(hi, *threshold);
        lo = std::min(lo, *threshold);
    }
    const double diff = hi - lo;
    // Equal readings have no spread to take 8 % of, so they get 1 on each side: a lone 18 spans 17
    // to 19.
    const double pad = diff == 0 || std::abs(diff) < 0.001 ? 1 : diff * 0.08;
    lo -= pad;
    hi += pad;
    if (threshold) {
        // The margin is taken from the padded span before either edge moves. Readings 10 to 20
        // with a limit of 20 pad to 9.2 and 20.8, so m is 2.088 and hi rises to 22.088.
        const double m = trendSpanOr1(hi - lo) * 0.18;
        if (hi - *threshold < m)
            hi = *threshold + m;
        if (*threshold - lo < m)
            lo = *threshold - m;
    }
    return {lo, hi};
}

int HoneyTrendChart::indexForTap(double x, double width, int count) {
    if (count <= 1)
        return 0;
    // Clamping keeps the index within the series for a release outside the plot, and a zero width
    // gives the first point. At x = 70 of 200 with five points, 0.35 * 4 = 1.4 rounds to index 1.
    const double t = std::clamp(width > 0 ? x / width : 0.0, 0.0, 1.0);
    return int(std::lround(t * (count - 1)));
}

// An index out of range leaves the earlier selection and label as they are.
void HoneyTrendChart::select(int index) {
    if (index < 0 || std::size_t(index) >= m_points.size())
        return;
    m_selected = index;
    const auto& s = activeColorScheme();
    // readout reads m_selected, so the index has to be stored first.
    m_readout->setText(readout());
    setLabelColor(m_readout, s.primary);
    QFont bold = m_readout->font();
    bold.setWeight(QFont::DemiBold);
    m_readout->setFont(bold);
    m_plot->update();
}

QString HoneyTrendChart::readout() const {
    if (!m_selected)
        return AppLocalizations::ofOrTemplate(this).honeyTapPoint();
    // Safe to index without a check, since select stores valid indexes and the points stay as
    // constructed.
    const HoneyTrendPoint& p = m_points[std::size_t(*m_selected)];
    QString text = DateFormats::formatIn(AppLocalizations::ofOrTemplate(this).localeName(), p.date,
                                         DateFormats::Skeleton::yMMMd) +
                   QStringLiteral(" · ") + QString::number(p.value, 'f', 1) + u' ' + m_unit;
    if (p.source)
        text += QStringLiteral(" · ") + *p.source;
    return text;
}

} // namespace vd
