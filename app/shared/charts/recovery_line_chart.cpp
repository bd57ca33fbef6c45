#include "shared/charts/recovery_line_chart.h"

#include "l10n/date_formats.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

double recoveryUnits(const Money& m) {
    return double(m.minorUnits()) / std::pow(10.0, m.digits());
}

// The painted step line; mirrored right to left.
class RecoveryPainterArea : public QWidget {
public:
    RecoveryPainterArea(std::vector<std::pair<qint64, double>> points, QWidget* parent)
        : QWidget(parent)
        , m_points(std::move(points)) {
        setObjectName(QStringLiteral("recoveryChartArea"));
        setFixedHeight(RecoveryLineChart::kChartHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto g = recoveryChartGeometry(m_points, QSizeF(size()));
        if (g.line.empty())
            return;
        const auto& s = activeColorScheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (layoutDirection() == Qt::RightToLeft) {
            p.translate(width(), 0);
            p.scale(-1, 1);
        }
        if (g.zeroY) {
            p.setPen(QPen(s.outlineVariant, 1.0));
            p.drawLine(QPointF(0, *g.zeroY), QPointF(width(), *g.zeroY));
        }
        QPainterPath path(g.line.front());
        for (std::size_t i = 1; i < g.line.size(); ++i)
            path.lineTo(g.line[i]);
        QPen pen(s.primary, 2.5);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawPath(path);
    }

private:
    std::vector<std::pair<qint64, double>> m_points;
};

} // namespace

RecoveryChartGeometry recoveryChartGeometry(const std::vector<std::pair<qint64, double>>& points,
                                            const QSizeF& size) {
    RecoveryChartGeometry g;
    if (points.size() < 2)
        return g;
    const double w = size.width();
    const double h = size.height();
    const qint64 span = points.back().first - points.front().first;
    double low = 0, high = 0;
    for (const auto& [at, v] : points)
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    double range = high - low;
    if (range < 0.01)
        range = 1;
    const auto yOf = [&](double v) { return h - ((std::isfinite(v) ? v : 0) - low) / range * h; };
    const auto xOf = [&](qint64 at) {
        return span > 0 ? double(at - points.front().first) / double(span) * w : 0.0;
    };
    if (low < 0 && high > 0)
        g.zeroY = yOf(0);
    g.line.emplace_back(xOf(points.front().first), yOf(points.front().second));
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double x = xOf(points[i].first);
        g.line.emplace_back(x, yOf(points[i - 1].second));
        g.line.emplace_back(x, yOf(points[i].second));
    }
    return g;
}

QStringList recoveryAxisLabels(const std::vector<CumulativePoint>& points,
                               const std::function<QString(const Money&)>& format) {
    if (points.empty())
        return {};
    const auto [lo, hi] = std::minmax_element(points.begin(), points.end(), [](const auto& a, const auto& b) {
        return a.cumulative.compare(b.cumulative) < 0;
    });
    QStringList out{format(hi->cumulative)};
    if (lo->cumulative.isNegative() && !hi->cumulative.isNegative() && !hi->cumulative.isZero())
        out << format(Money(lo->cumulative.currencyCode()));
    out << format(lo->cumulative);
    return out;
}

RecoveryLineChart::RecoveryLineChart(std::vector<CumulativePoint> points,
                                     std::function<QString(const Money&)> format, QWidget* parent)
    : QWidget(parent)
    , m_points(std::move(points)) {
    setObjectName(QStringLiteral("recoveryLineChart"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (m_points.size() < 2) {
        setFixedHeight(0);
        return;
    }
    const auto& s = activeColorScheme();
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* axis = new QWidget(this);
    axis->setFixedSize(64, kChartHeight);
    auto* axisColumn = new QVBoxLayout(axis);
    axisColumn->setContentsMargins(0, 0, 0, 0);
    const QStringList labels = recoveryAxisLabels(m_points, format);
    for (int i = 0; i < labels.size(); ++i) {
        if (i > 0)
            axisColumn->addStretch(1);
        auto* label =
            typeLabel(QChar(0x2066) + labels[i] + QChar(0x2069), TypeRole::labelSmall, s.outline, axis);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setObjectName(QStringLiteral("recoveryAxisLabel"));
        axisColumn->addWidget(label);
        m_axis.push_back(label);
    }
    row->addWidget(axis);
    std::vector<std::pair<qint64, double>> painted;
    const QDateTime first = m_points.front().date;
    for (const auto& p : m_points)
        painted.emplace_back(first.msecsTo(p.date), recoveryUnits(p.cumulative));
    row->addWidget(new RecoveryPainterArea(std::move(painted), this), 1);
    column->addLayout(row);
    auto* dates = new QHBoxLayout;
    dates->setContentsMargins(0, 0, 0, 0);
    // Under the painted area: past the axis column and its gap, on the reading start.
    dates->addSpacing(70);
    dates->addWidget(typeLabel(DateFormats::yMMMd(m_points.front().date.toLocalTime()), TypeRole::labelSmall,
                               s.outline, this));
    dates->addStretch(1);
    dates->addWidget(typeLabel(DateFormats::yMMMd(m_points.back().date.toLocalTime()), TypeRole::labelSmall,
                               s.outline, this));
    column->addLayout(dates);
}

QStringList RecoveryLineChart::axisLabels() const {
    QStringList out;
    for (QLabel* l : m_axis)
        out << l->text().remove(QChar(0x2066)).remove(QChar(0x2069));
    return out;
}

} // namespace vd
