#include "features/animals/egg_productivity_chart.h"

#include "features/animals/flock_providers.h"
#include "features/animals/poultry_texts.h"
#include "l10n/app_localizations.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/plain_text_label.h"
#include "shared/progress_ring.h"
#include "shared/scrolling_column.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {

constexpr double kColumnGap = 3.0;
constexpr double kThisYearWidth = 8.0;

QColor lastYearColour() {
    const ColorScheme& s = activeColorScheme();
    QColor c = s.primaryContainer.isValid() ? s.primaryContainer : s.primary;
    c.setAlphaF(0.55F);
    return c;
}

class EggBarsView : public QWidget {
public:
    EggBarsView(const EggProductivityReport& report, int height, QWidget* parent)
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
        const auto mirrored = [&](QRectF r) {
            if (rtl)
                r.moveLeft(width() - r.right());
            return r;
        };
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
            if (b.lastYear)
                draw(mirrored(*b.lastYear), lastYearColour());
            draw(mirrored(b.thisYear), activeColorScheme().primary);
        }
    }

private:
    EggProductivityReport m_report;
};

QWidget* legendDot(const QColor& colour, const QString& label, QWidget* parent) {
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
    p.end();
    dot->setPixmap(pixmap);
    row->addWidget(dot);
    row->addWidget(plainTextLabel(label, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, box));
    return box;
}

QWidget* prodStat(const QString& label, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, spacing::l, 0);
    column->setSpacing(0);
    column->addWidget(plainTextLabel(label, TypeRole::labelSmall, activeColorScheme().onSurfaceVariant, box));
    column->addWidget(plainTextLabel(value, TypeRole::titleMedium, {}, box, QStringLiteral("prodStatValue")));
    return box;
}

} // namespace

std::array<EggMonthBars, 12> eggMonthBars(const EggProductivityReport& report, const QSizeF& size) {
    std::int64_t scale = 0;
    for (int m = 0; m < 12; ++m) {
        scale = std::max(scale, report.thisYearByMonth[static_cast<std::size_t>(m)]);
        if (report.lastYearByMonth)
            scale = std::max(scale, (*report.lastYearByMonth)[static_cast<std::size_t>(m)]);
    }
    if (scale <= 0)
        scale = 1;
    const double column = std::max(0.0, (size.width() - 11 * kColumnGap) / 12);
    const double h = size.height();
    std::array<EggMonthBars, 12> out{};
    for (int m = 0; m < 12; ++m) {
        const auto i = static_cast<std::size_t>(m);
        const double left = m * (column + kColumnGap);
        if (report.lastYearByMonth) {
            const double lh =
                static_cast<double>((*report.lastYearByMonth)[i]) / static_cast<double>(scale) * h;
            out[i].lastYear = QRectF(left, h - lh, column, lh);
        }
        const double th = static_cast<double>(report.thisYearByMonth[i]) / static_cast<double>(scale) * h;
        const double w = std::min(kThisYearWidth, column);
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
    column->addWidget(new EggBarsView(report, height, this));
    auto* initials = new QHBoxLayout;
    initials->setSpacing(static_cast<int>(kColumnGap));
    for (const QString& letter :
         AppLocalizations::ofOrTemplate().prodMonthInitials().split(u',', Qt::SkipEmptyParts)) {
        auto* label = plainTextLabel(letter, TypeRole::labelSmall, s.onSurfaceVariant, this);
        label->setAlignment(Qt::AlignCenter);
        initials->addWidget(label, 1);
    }
    column->addLayout(initials);
    auto* legend = new QHBoxLayout;
    legend->setSpacing(spacing::l);
    legend->addWidget(legendDot(s.primary, QString::number(report.year), this));
    if (report.lastYearByMonth)
        legend->addWidget(legendDot(lastYearColour(), QString::number(report.year - 1), this));
    legend->addStretch(1);
    column->addLayout(legend);
}

EggProductivityCard::EggProductivityCard(const EggProductivityReport& report, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("eggProductivityCard"));
    setSurfaceRole(this, SurfaceRole::container, radius::large);
    const auto& t = AppLocalizations::ofOrTemplate();
    const ColorScheme& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    column->setSpacing(spacing::s);
    column->addWidget(plainTextLabel(t.prodTitle(), TypeRole::titleMedium, {}, this));
    column->addWidget(plainTextLabel(PoultryTexts::yoyDeltaLabel(report), TypeRole::bodyMedium,
                                     s.onSurfaceVariant, this, QStringLiteral("prodDelta")));
    auto* stats = new QWidget(this);
    auto* flow = new FlowLayout(stats, spacing::l, spacing::s);
    flow->addWidget(prodStat(QString::number(report.year), QString::number(report.totalThisYear), stats));
    if (report.lastYearTotal)
        flow->addWidget(prodStat(t.prodFull(QString::number(report.year - 1)),
                                 QString::number(*report.lastYearTotal), stats));
    if (const auto best = PoultryTexts::bestMonth(report)) {
        const QString month = QLocale().standaloneMonthName(*best, QLocale::LongFormat);
        auto* stat =
            prodStat(t.prodBestMonth(),
                     t.prodBestValue(
                         month, QString::number(report.thisYearByMonth[static_cast<std::size_t>(*best - 1)])),
                     stats);
        stat->setObjectName(QStringLiteral("prodBestMonth"));
        flow->addWidget(stat);
    }
    column->addWidget(stats);
    column->addWidget(new EggProductivityChart(report, 120, this));
}

EggProductivityScreen::EggProductivityScreen(QString flockId, ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate().prodTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("eggProductivityScreen"));
    auto* states = new QStackedWidget(this);
    auto* loading = new QWidget(states);
    (new QVBoxLayout(loading))->addWidget(new ProgressRing(loading), 0, Qt::AlignCenter);
    states->addWidget(loading);
    auto* error = plainTextLabel(QString(), TypeRole::bodyLarge, activeColorScheme().onSurfaceVariant, states,
                                 QStringLiteral("prodError"));
    error->setAlignment(Qt::AlignCenter);
    states->addWidget(error);
    QVBoxLayout* column = nullptr;
    states->addWidget(makeScrollingColumn(
        states, column, QMargins(spacing::l, spacing::l, spacing::l, spacing::l), spacing::s, 760));
    column->addStretch(1);
    setBody(states);
    m_ref.listen(flockProductivityProvider(flockId),
                 [states, error, column](const AsyncValue<EggProductivityReport>& v) {
                     if (v.hasError() && !v.hasValue()) {
                         error->setText(readFailedText(v.errorPtr()));
                         states->setCurrentIndex(1);
                         return;
                     }
                     if (!v.hasValue())
                         return;
                     while (column->count() > 1) {
                         QLayoutItem* item = column->takeAt(0);
                         if (item->widget())
                             item->widget()->deleteLater();
                         delete item;
                     }
                     column->insertWidget(0, new EggProductivityCard(v.value(), column->parentWidget()));
                     states->setCurrentIndex(2);
                 });
}

} // namespace vd
