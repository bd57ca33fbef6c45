/*
 * Draws twelve months of egg counts as bars, this year's over last year's, with month initials and
 * a legend below. EggProductivityChart stacks the parts; its bar view asks eggMonthBars for the
 * rectangles at each paint, so the bars follow a resize without stored geometry. The column gap is
 * shared by the bars and the initials' layout, which keeps the letters under their columns.
 */
#include "shared/animals/egg_productivity_chart.h"

#include "l10n/app_localizations.h"
#include "shared/plain_text_label.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {

constexpr double kEggChartColumnGap = 3.0;
constexpr double kEggChartThisYearWidth = 8.0;

// Used for both the bars and the legend dot, so the two match. Where the scheme has no valid
// primaryContainer, the transparency alone sets last year apart from this year's primary.
QColor eggChartLastYearColour() {
    const ColorScheme& s = activeColorScheme();
    QColor c = s.primaryContainer.isValid() ? s.primaryContainer : s.primary;
    c.setAlphaF(0.55F);
    return c;
}

class EggChartBarsView : public QWidget {
public:
    // The report is kept as a member because painting happens after the constructor has returned.
    // The minimum of 120 pixels leaves columns of (120 - 33) / 12 = 7.25.
    EggChartBarsView(const EggProductivityReport& report, int height, QWidget* parent)
        : QWidget(parent)
        , m_report(report) {
        setFixedHeight(height);
        setMinimumWidth(12 * 10);
        setObjectName(QStringLiteral("eggBars"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const auto bars = eggMonthBars(m_report, size());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // eggMonthBars counts from the left, but Qt reverses the row of initials in a
        // right-to-left layout, so the bars must turn too. At width 153 a January bar from 0 to 10
        // moves to 143.
        const auto mirrored = [&](QRectF r) {
            if (rtl)
                r.moveLeft(width() - r.right());
            return r;
        };
        // Rounds the top corners and keeps the foot square: the shape is extended below the bar by
        // one radius and the clip cuts that part off. A bar 8 wide gets radius 3, one 4 wide gets
        // 2. Restoring the painter drops the clip, which would otherwise hide the next bar.
        const auto draw = [&](const QRectF& r, const QColor& colour) {
            if (r.height() <= 0)
                return;
            QPainterPath path;
            const double radius = std::min(3.0, r.width() / 2);
            path.addRoundedRect(r.adjusted(0, 0, 0, radius), radius, radius);
            p.save();
            p.setClipRect(r);
            p.fillPath(path, colour);
            p.restore();
        };
        for (const EggMonthBars& b : bars) {
            // Last year goes first so that this year's narrower bar lies on top.
            if (b.lastYear)
                draw(mirrored(*b.lastYear), eggChartLastYearColour());
            draw(mirrored(b.thisYear), activeColorScheme().primary);
        }
    }

private:
    EggProductivityReport m_report;
};

QWidget* eggChartLegendDot(const QColor& colour, const QString& label, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing::xs);
    auto* dot = new QLabel(box);
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(0, 0, 10, 10);
    // The painter must let go of the pixmap before the label takes it.
    p.end();
    dot->setPixmap(pixmap);
    row->addWidget(dot);
    row->addWidget(plainTextLabel(label, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, box));
    return box;
}

} // namespace

// Both years share the largest month as their scale, so heights compare across years. In a box 153
// by 100 the column is (153 - 33) / 12 = 10, and March (m = 2) starts at 26, with this year's
// 8-wide bar centred at 27. If the largest month is 50 eggs, 20 eggs stand 40 high with their top
// at y = 60.
std::array<EggMonthBars, 12> eggMonthBars(const EggProductivityReport& report, const QSizeF& size) {
    std::int64_t scale = 0;
    for (int m = 0; m < 12; ++m) {
        scale = std::max(scale, report.thisYearByMonth[static_cast<std::size_t>(m)]);
        if (report.lastYearByMonth)
            scale = std::max(scale, (*report.lastYearByMonth)[static_cast<std::size_t>(m)]);
    }
    // With no eggs at all, dividing by 1 gives bars of height zero instead of 0 / 0.
    if (scale <= 0)
        scale = 1;
    // Below 33 pixels the gaps alone fill the box; the column then stops at zero rather than going
    // negative.
    const double column = std::max(0.0, (size.width() - 11 * kEggChartColumnGap) / 12);
    const double h = size.height();
    std::array<EggMonthBars, 12> out{};
    for (int m = 0; m < 12; ++m) {
        const auto i = static_cast<std::size_t>(m);
        const double left = m * (column + kEggChartColumnGap);
        if (report.lastYearByMonth) {
            const double lh =
                static_cast<double>((*report.lastYearByMonth)[i]) / static_cast<double>(scale) * h;
            out[i].lastYear = QRectF(left, h - lh, column, lh);
        }
        const double th = static_cast<double>(report.thisYearByMonth[i]) / static_cast<double>(scale) * h;
        const double w = std::min(kEggChartThisYearWidth, column);
        out[i].thisYear = QRectF(left + (column - w) / 2, h - th, w, th);
    }
    return out;
}

EggProductivityChart::EggProductivityChart(const EggProductivityReport& report, int height, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("eggProductivityChart"));
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    column->addWidget(new EggChartBarsView(report, height, this));
    auto* initials = new QHBoxLayout;
    initials->setSpacing(static_cast<int>(kEggChartColumnGap));
    // The localized initials are one comma-separated string. Equal stretch and the bars' own gap
    // put twelve letters under twelve columns; another number of letters would no longer line up.
    for (const QString& letter :
         AppLocalizations::ofOrTemplate().prodMonthInitials().split(u',', Qt::SkipEmptyParts)) {
        auto* label = plainTextLabel(letter, TypeRole::labelSmall, s.onSurfaceVariant, this);
        label->setAlignment(Qt::AlignCenter);
        initials->addWidget(label, 1);
    }
    column->addLayout(initials);
    auto* legend = new QHBoxLayout;
    legend->setSpacing(spacing::l);
    legend->addWidget(eggChartLegendDot(s.primary, QString::number(report.year), this));
    if (report.lastYearByMonth)
        legend->addWidget(
            eggChartLegendDot(eggChartLastYearColour(), QString::number(report.year - 1), this));
    legend->addStretch(1);
    column->addLayout(legend);
}

} // namespace vd
