#include "features/reports/egg_production_report_screen.h"
#include "features/reports/after_first_paint.h"

#include "data/api/failure.h"
#include "data/helpers/friendly_error.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/reports/public/reports_api.h"
#include "features/reports/egg_bird_list.h"
#include "features/reports/egg_event_drill_sheet.h"
#include "features/reports/egg_report_points.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/bottom_sheet.h"
#include "shared/charts/chart_label_row.h"
#include "shared/charts/multi_year_chart.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/kept_picture.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/insights_scope.h"
#include "shared/report_frame.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace vd {

const Family<FutureProvider<std::shared_ptr<const EggProductionReportData>>, std::optional<QString>>
    eggProductionReportProvider(
        QStringLiteral("eggProductionReportProvider"),
        [](Ref& ref,
           const std::optional<QString>& flockId) -> QFuture<std::shared_ptr<const EggProductionReportData>> {
            const auto scope = ref.watch(insightsScopePropertyIdProvider);
            return valueOrError(ref.watch(faceProvider<ReportsApi>())->eggReport(flockId, scope));
        },
        Lifetime::autoDispose);

namespace {

const AppLocalizations& eggTexts(const QWidget* w = nullptr) {
    return AppLocalizations::ofOrTemplate(w);
}

QString eggKindLabel(PoultryKind kind, const AppLocalizations& t) {
    switch (kind) {
    case PoultryKind::chicken:
        return t.eggReportKindChicken();
    case PoultryKind::duck:
        return t.eggReportKindDuck();
    case PoultryKind::goose:
        return t.eggReportKindGoose();
    case PoultryKind::guineaFowl:
        return t.eggReportKindGuineaFowl();
    case PoultryKind::quail:
        return t.eggReportKindQuail();
    case PoultryKind::turkey:
        return t.eggReportKindTurkey();
    case PoultryKind::other:
        break;
    }
    return t.eggReportKindOther();
}

QString eggWindowLabel(EggWindow w, const AppLocalizations& t) {
    switch (w) {
    case EggWindow::last7:
        return t.eggReportLast7();
    case EggWindow::last30:
        return t.eggReportLast30();
    case EggWindow::thisYear:
        break;
    }
    return t.eggReportThisYear();
}

QColor eggAlpha(QColor c, double alpha) {
    c.setAlphaF(alpha);
    return c;
}

// Bars of the timeline: one column per day or month, scaled to the largest, with a dot over a
// column that has events and, for months, last year's bar behind this year's.
class EggBars : public QWidget {
public:
    struct Column {
        std::int64_t value = 0;
        std::optional<std::int64_t> behind{};
        bool events = false;
        bool stash = false;
        bool tappable = false;
    };
    EggBars(std::vector<Column> columns, bool monthly, QWidget* parent, std::function<void(int)> onTap = {})
        : QWidget(parent)
        , m_columns(std::move(columns))
        , m_monthly(monthly)
        , m_onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("eggBars"));
        setFixedHeight(112);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMouseTracking(true);
    }

    // The column under a point, or -1 (the first column at the reading start).
    int columnAt(const QPoint& at) const {
        if (m_columns.empty() || at.x() < 0 || at.x() >= width())
            return -1;
        const int n = int(m_columns.size());
        const int c = std::clamp(int(double(at.x()) / double(width()) * n), 0, n - 1);
        return layoutDirection() == Qt::RightToLeft ? n - 1 - c : c;
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const int i = columnAt(event->pos());
        setCursor(i >= 0 && m_columns[std::size_t(i)].tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const int i = columnAt(event->pos());
        if (event->button() == Qt::LeftButton && i >= 0 && m_columns[std::size_t(i)].tappable && m_onTap)
            m_onTap(i);
    }

    // Drawn once for each size and look and copied after: the page paints again as it settles, and
    // the translucent bars cost far more to draw than to copy.
    void paintEvent(QPaintEvent*) override {
        const auto& s = activeColorScheme();
        const std::array<QRgb, 5> look{s.primary.rgba(), s.primaryContainer.rgba(), s.secondary.rgba(),
                                       s.tertiary.rgba(), QRgb(layoutDirection())};
        if (QPixmap* picture = m_painted.redraw(*this, look != m_paintedLook)) {
            m_paintedLook = look;
            paintBars(*picture);
        }
        m_painted.paintOn(*this);
    }

private:
    void paintBars(QPaintDevice& device) const {
        const auto& s = activeColorScheme();
        QPainter p(&device);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        std::int64_t most = 0;
        for (const Column& c : m_columns)
            most = std::max({most, c.value, c.behind.value_or(0)});
        const double largest = double(std::max<std::int64_t>(1, most));
        const double slot = m_columns.empty() ? 0 : double(width()) / double(m_columns.size());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QColor tertiary = s.tertiary.isValid() ? s.tertiary : s.secondary;
        for (int i = 0; i < int(m_columns.size()); ++i) {
            const Column& c = m_columns[std::size_t(i)];
            const double x = (rtl ? int(m_columns.size()) - 1 - i : i) * slot;
            if (c.events) {
                p.setBrush(tertiary);
                p.drawEllipse(QPointF(x + slot / 2, 6), 3, 3);
            } else if (c.stash) {
                p.drawPixmap(QPointF(x + slot / 2 - 5, 1),
                             Icons::pixmap(QStringLiteral("egg"), 10, s.secondary));
            }
            if (m_monthly && c.behind) {
                const double h = double(*c.behind) / largest * 100;
                p.setBrush(eggAlpha(s.primaryContainer.isValid() ? s.primaryContainer : s.primary, 0.55));
                p.drawRoundedRect(QRectF(x + 2, height() - h, std::max(0.0, slot - 4), h), 2, 2);
            }
            const double h =
                m_monthly ? double(c.value) / largest * 100 : std::max(2.0, double(c.value) / largest * 100);
            const double barWidth = m_monthly ? std::min(8.0, slot) : std::max(0.5, slot - 2);
            p.setBrush(c.stash    ? eggAlpha(s.secondary, 0.85)
                       : c.events ? eggAlpha(s.primary, 0.85)
                                  : s.primary);
            p.drawRoundedRect(QRectF(x + (slot - barWidth) / 2, height() - h, barWidth, h), 2, 2);
        }
    }

    std::vector<Column> m_columns;
    bool m_monthly;
    std::function<void(int)> m_onTap;
    KeptPicture m_painted;
    std::array<QRgb, 5> m_paintedLook{};
};

// A bird's share of the most eggs, 6 high from the line's start.
// "eggs/behind/events/stash" of each column of the timeline (tests).
QStringList eggColumnTexts(const std::vector<EggBars::Column>& columns) {
    QStringList out;
    for (const EggBars::Column& c : columns)
        out << QStringLiteral("%1/%2/%3/%4")
                   .arg(c.value)
                   .arg(c.behind ? QString::number(*c.behind) : QStringLiteral("-"))
                   .arg(int(c.events))
                   .arg(int(c.stash));
    return out;
}

} // namespace

EggProductionReportScreen::EggProductionReportScreen(ProviderContainer* container, QWidget* parent)
    : Page(eggTexts(parent).reportsEggProduction(), parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_laterSections(new AfterFirstPaint(this)) {
    setObjectName(QStringLiteral("eggProductionReportScreen"));
    m_states = makeReportStates(this, m_column, QMargins(spacing::l, spacing::m, spacing::l, spacing::xl),
                                spacing::m);
    m_column->addStretch(1);
    setBody(m_states);
    if (m_container)
        m_scopeSub = m_container->listen(
            insightsScopePropertyIdProvider, [this](const std::optional<QString>&) { listen(); }, false);
    listen();
}

EggProductionReportScreen::~EggProductionReportScreen() = default;

void EggProductionReportScreen::chooseFlock(std::optional<QString> flockId) {
    if (flockId == m_flock)
        return;
    m_flock = std::move(flockId);
    listen();
}

void EggProductionReportScreen::chooseKind(std::optional<PoultryKind> kind) {
    m_kind = kind;
    showWindow();
}

void EggProductionReportScreen::chooseWindow(EggWindow window) {
    m_window = window;
    showWindow();
}

void EggProductionReportScreen::showWindow() {
    if (!m_data)
        return;
    // The last 7 and 30 days' hens are still to come: the page is built when they do.
    m_awaitingRecentBirds = m_window != EggWindow::thisYear && !m_data->recentBirdsRead && !m_recentBirds;
    if (m_awaitingRecentBirds) {
        readRecentBirds();
        return m_states->showLoading();
    }
    rebuild();
    m_states->showContent();
}

void EggProductionReportScreen::readRecentBirds() {
    if (!m_container || !m_data || m_data->recentBirdsRead || m_recentBirds ||
        m_recentReadFor == m_data.get())
        return;
    m_recentReadFor = m_data.get();
    auto read = m_container->read(faceProvider<ReportsApi>())->eggReportRecentBirds(m_flock, m_scope);
    // The report asked for is kept until its answer, so no later one takes its address.
    whenAnswered(this, std::move(read), [this, asked = m_data](Result<EggRecentBirds> answer) {
        takeRecentBirds(asked.get(), std::move(answer));
    });
}

void EggProductionReportScreen::takeRecentBirds(const EggProductionReportData* askedFor,
                                                Result<EggRecentBirds> answer) {
    if (askedFor != m_data.get() || m_recentBirds)
        return;
    m_recentReadFor = nullptr;
    const bool awaited = std::exchange(m_awaitingRecentBirds, false);
    // A failure not waited for is left for a window that needs them to read again and say.
    if (!answer.ok()) {
        if (awaited)
            // Worded as a failed read of the report is.
            m_states->showError(friendlyError(answer.failure()));
        return;
    }
    m_recentBirds = std::move(answer).value();
    if (awaited) {
        rebuild();
        m_states->showContent();
    }
}

void EggProductionReportScreen::listen() {
    m_sub.reset();
    m_data.reset();
    m_recentBirds.reset();
    m_recentReadFor = nullptr;
    m_awaitingRecentBirds = false;
    m_states->showLoading();
    if (m_container)
        m_scope = m_container->read(insightsScopePropertyIdProvider);
    if (m_container)
        m_sub = m_container->listen(
            eggProductionReportProvider(m_flock),
            [this](const AsyncValue<std::shared_ptr<const EggProductionReportData>>& v) { show(v); }, true);
}

void EggProductionReportScreen::show(
    const AsyncValue<std::shared_ptr<const EggProductionReportData>>& value) {
    // An error, or an answer still to come: said as every report says it.
    if (!value.hasValue() || (value.hasError() && !value.isLoading()))
        return m_states->showAnswer(value, ReportStateView::WhileLoading::keep,
                                    [](const std::shared_ptr<const EggProductionReportData>&) {});
    m_data = value.value();
    m_recentBirds.reset();
    m_recentReadFor = nullptr;
    showWindow();
}

void EggProductionReportScreen::rebuild() {
    if (!m_data)
        return;
    const auto& t = eggTexts(this);
    const auto& s = activeColorScheme();
    const EggProductionReportData& d = *m_data;
    m_flockRow = nullptr;
    m_kindRow = nullptr;
    m_dayLabels.clear();
    m_timelineColumns.clear();
    m_laterSections->clear();
    QVBoxLayout* column = replaceReportBody(m_body, m_column, spacing::m);
    m_laterSections->watch(m_body);
    // The height the first page can show at most, less the least each section above takes: a
    // section that starts below it cannot be on the first page and waits for the first paint.
    int room = std::max({height(), QWidget::window() ? QWidget::window()->height() : 0,
                         screen() ? screen()->availableGeometry().height() : 0});

    // The property's today, as the report's own days and years are: the computer may be a day off.
    const QDate today = d.asOf.isValid() ? asPropertyTime(d.asOf).date() : propertyNow().date();
    const auto chipRow = [&](std::vector<SegmentedButton::Segment> segments, int current,
                             const QString& name) {
        auto* row = addReportChipRow(column, m_body, std::move(segments), current, name);
        room -= row->sizeHint().height() + spacing::m;
        return row;
    };
    if (d.flocks.size() > 1 || m_flock) {
        std::vector<SegmentedButton::Segment> segments{
            {t.eggReportAllFlocks(), {}, QStringLiteral("flockAll")}};
        QStringList ids;
        int current = 0;
        for (const Flock& f : d.flocks) {
            const auto label = d.flockLocationLabels.find(f.id);
            // The flock's name, with its place's when the report gives one.
            const bool placed = label != d.flockLocationLabels.end() && !label->second.isEmpty();
            segments.push_back({placed ? f.name + QStringLiteral(" · ") + label->second : f.name,
                                {},
                                QStringLiteral("flock_") + f.id});
            ids << f.id;
            if (m_flock == f.id)
                current = int(ids.size());
        }
        m_flockRow = chipRow(std::move(segments), current, QStringLiteral("eggFlockChips"));
        connect(m_flockRow, &SegmentedButton::chosen, this,
                [this, ids](int i) { chooseFlock(i == 0 ? std::nullopt : std::optional(ids.value(i - 1))); });
    }
    if (d.kinds.size() > 1) {
        std::vector<PoultryKind> kinds = d.kinds;
        std::sort(kinds.begin(), kinds.end(),
                  [](PoultryKind a, PoultryKind b) { return enumName(a) < enumName(b); });
        std::vector<SegmentedButton::Segment> segments{
            {t.eggReportAllSpecies(), {}, QStringLiteral("kindAll")}};
        int current = 0;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            segments.push_back({eggKindLabel(kinds[i], t), {}, QStringLiteral("kind_") + enumName(kinds[i])});
            if (m_kind == kinds[i])
                current = int(i) + 1;
        }
        m_kindRow = chipRow(std::move(segments), current, QStringLiteral("eggKindChips"));
        connect(m_kindRow, &SegmentedButton::chosen, this, [this, kinds](int i) {
            chooseKind(i == 0 ? std::nullopt : std::optional(kinds[std::size_t(i - 1)]));
        });
    }
    {
        std::vector<SegmentedButton::Segment> segments;
        for (EggWindow w : {EggWindow::last7, EggWindow::last30, EggWindow::thisYear})
            segments.push_back({eggWindowLabel(w, t), {}, QStringLiteral("eggWindow%1").arg(int(w))});
        auto* row = chipRow(std::move(segments), int(m_window), QStringLiteral("eggWindowChips"));
        connect(row, &SegmentedButton::chosen, this,
                [this](int i) { chooseWindow(EggWindow(std::clamp(i, 0, 2))); });
    }

    const auto card = [&](const QString& title, const QString& caption) {
        auto* c = new ReportSectionCard(title, caption, m_body);
        column->addWidget(c);
        // Its margins, its title and the space under it.
        room -= 2 * spacing::l + QFontMetrics(typeFont(TypeRole::titleSmall)).height() + spacing::m * 2;
        return c;
    };
    // A section below the first page is built after its paint, in its place before the end's
    // spacing.
    using Section = std::function<void(const std::function<ReportSectionCard*(const QString&)>&)>;
    const auto later = [&](int least, Section section) {
        if (room > 0 && m_laterSections->empty()) {
            section([&](const QString& title) { return card(title, {}); });
        } else {
            m_laterSections->add([this, column, section] {
                section([this, column](const QString& title) {
                    auto* c = new ReportSectionCard(title, {}, m_body);
                    column->insertWidget(column->count() - 1, c);
                    return c;
                });
            });
        }
        room -= least;
    };

    // Timeline.
    {
        auto* c = card(t.eggReportTimeline(), {});
        room -= 112;
        if (m_window == EggWindow::thisYear) {
            const auto months = eggMonthPoints(d, today.year(), m_kind);
            std::vector<EggBars::Column> cols;
            QStringList badges;
            bool comparison = false, events = false;
            for (const EggMonthPoint& m : months) {
                cols.push_back({m.eggs, m.priorYear, !m.events.empty(), false, !m.events.empty()});
                comparison = comparison || m.priorYear.has_value();
                events = events || !m.events.empty();
                badges << (m.priorYear && *m.priorYear != 0
                               ? eggDeltaBadge(double(m.eggs - *m.priorYear) / double(*m.priorYear))
                               : QString());
            }
            const int year = today.year();
            m_timelineColumns = eggColumnTexts(cols);
            c->body()->addWidget(new EggBars(cols, true, c, [this, months, year](int i) {
                const EggMonthPoint& m = months[std::size_t(i)];
                const auto& tt = eggTexts(this);
                const QString title = tt.eggReportMonthYear(
                    DateFormats::formatIn(tt.localeName(), QDateTime(QDate(year, m.month, 1), QTime(12, 0)),
                                          DateFormats::Skeleton::MMMM),
                    QString::number(year));
                m_drill = EggEventDrillSheet::open(this, title, eggMonthDrill(m),
                                                   tt.eggReportSameMonth(QString::number(year - 1)));
            }));
            m_dayLabels = t.eggReportMonthInitials().split(u' ', Qt::SkipEmptyParts);
            c->body()->addWidget(chartLabelRow(m_dayLabels, s.outline, 10, c));
            if (comparison)
                c->body()->addWidget(chartLabelRow(badges, s.onSurfaceVariant, 8, c));
            auto* legend = new QWidget(c);
            auto* flow = new FlowLayout(legend, spacing::l, spacing::xs);
            flow->setContentsMargins(0, 0, 0, 0);
            const auto dot = [&](const QColor& color, const QString& label) {
                auto* e = new QWidget(legend);
                auto* h = new QHBoxLayout(e);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(6);
                QPixmap pix(10, 10);
                pix.fill(Qt::transparent);
                QPainter painter(&pix);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(color);
                painter.drawRoundedRect(QRectF(0, 0, 10, 10), 2, 2);
                painter.end();
                auto* swatch = new QLabel(e);
                swatch->setPixmap(pix);
                h->addWidget(swatch);
                h->addWidget(typeLabel(label, TypeRole::bodySmall, s.onSurface, e, true));
                flow->addWidget(e);
            };
            dot(s.primary, QString::number(today.year()));
            if (comparison)
                dot(eggAlpha(s.primaryContainer.isValid() ? s.primaryContainer : s.primary, 0.55),
                    QString::number(today.year() - 1));
            if (events)
                dot(s.tertiary.isValid() ? s.tertiary : s.secondary, t.eggReportEventsTapBar());
            c->body()->addWidget(legend);
        } else {
            const bool week = m_window == EggWindow::last7;
            const auto days = eggDayPoints(d, today, week ? 7 : 30, m_kind);
            std::vector<EggBars::Column> cols;
            std::int64_t total = 0;
            bool events = false;
            for (int i = 0; i < int(days.size()); ++i) {
                const EggDayPoint& p = days[std::size_t(i)];
                cols.push_back({p.eggs, std::nullopt, !p.events.empty(), p.stash, eggDayTappable(p)});
                total += p.eggs;
                events = events || !p.events.empty();
                m_dayLabels << (eggDayLabelled(i, int(days.size()), week ? 1 : 7)
                                    ? DateFormats::formatIn(t.localeName(), QDateTime(p.date, QTime(12, 0)),
                                                            week ? DateFormats::Skeleton::E
                                                                 : DateFormats::Skeleton::yMd)
                                    : QString());
            }
            if (!week)
                for (int i = 0; i < int(days.size()); ++i)
                    if (!m_dayLabels[i].isEmpty())
                        m_dayLabels[i] = QStringLiteral("%1/%2")
                                             .arg(days[std::size_t(i)].date.month())
                                             .arg(days[std::size_t(i)].date.day());
            m_timelineColumns = eggColumnTexts(cols);
            c->body()->addWidget(new EggBars(cols, false, c, [this, days](int i) {
                const EggDayPoint& p = days[std::size_t(i)];
                const auto& tt = eggTexts(this);
                const QDateTime noon(p.date, QTime(12, 0));
                const QString title =
                    DateFormats::formatIn(tt.localeName(), noon, DateFormats::Skeleton::EEEE) +
                    QStringLiteral(", ") +
                    DateFormats::formatIn(tt.localeName(), noon, DateFormats::Skeleton::MMMd);
                m_drill = EggEventDrillSheet::open(this, title, eggDayDrill(p),
                                                   p.averageDays >= 7 ? tt.eggReportSevenDayAvg()
                                                                      : tt.eggReportDayAvg(p.averageDays));
            }));
            c->body()->addWidget(chartLabelRow(m_dayLabels, s.outline, 9, c));
            auto* stats = new QWidget(c);
            auto* flow = new FlowLayout(stats, spacing::l, spacing::xs);
            flow->setContentsMargins(0, 0, 0, 0);
            flow->addWidget(eggStatChip(t.eggReportTotal(), QLocale(t.localeName()).toString(qint64(total)),
                                        s.onSurface, stats));
            // The average runs over the days since logging began, and says so when that is
            // fewer than the window's.
            const EggLoggedDays logged = eggLoggedDays(days, eggFirstLogDay(d, m_kind));
            if (logged.days > 0)
                flow->addWidget(eggStatChip(
                    logged.days == int(days.size()) ? t.eggReportAvgPerDay()
                                                    : t.eggReportAvgPerDayOver(logged.days),
                    QString::number(double(logged.eggs) / double(logged.days), 'f', 1), s.onSurface, stats));
            if (const auto ref = eggReferenceDay(days);
                ref && !ref->stash && ref->average && *ref->average >= 0.5) {
                const double delta = (double(ref->eggs) - *ref->average) / *ref->average;
                flow->addWidget(eggStatChip(ref->averageDays >= 7 ? t.eggReportVs7DayAvg()
                                                                  : t.eggReportVsDayAvg(ref->averageDays),
                                            eggDeltaBadge(delta), eggDeltaColor(delta, s), stats));
            }
            c->body()->addWidget(stats);
            if (events)
                c->body()->addWidget(
                    typeLabel(t.eggReportTapBar(), TypeRole::bodySmall, s.onSurfaceVariant, c));
        }
    }

    // By bird.
    const EggRecentBirds none;
    const EggRecentBirds& recent = m_recentBirds ? *m_recentBirds : none;
    const std::vector<BirdEggSummary>& birds =
        m_window == EggWindow::last7    ? (d.recentBirdsRead ? d.birdsLast7Days : recent.last7Days)
        : m_window == EggWindow::last30 ? (d.recentBirdsRead ? d.birdsLast30Days : recent.last30Days)
                                        : d.birdsYearToDate;
    if (!d.hasPerBirdLogs) {
        auto* c = card(t.eggReportByBird(), {});
        auto* hint = typeLabel(t.eggReportPerBirdHint(), TypeRole::bodySmall, s.onSurfaceVariant, c);
        hint->setWordWrap(true);
        c->body()->addWidget(hint);
        room -= QFontMetrics(typeFont(TypeRole::bodySmall)).height();
    } else if (!birds.empty()) {
        // A list over windows of hens: the report brings the first, the rest come as it scrolls.
        auto* c = card(t.eggReportByBird(), eggWindowLabel(m_window, t));
        m_birdList = new EggBirdList(c);
        std::shared_ptr<const ReportsApi> reports =
            m_container ? m_container->read(faceProvider<ReportsApi>()) : nullptr;
        const EggBirdsQuery query{m_flock, m_scope,
                                  m_window == EggWindow::last7    ? EggBirdWindow::last7
                                  : m_window == EggWindow::last30 ? EggBirdWindow::last30
                                                                  : EggBirdWindow::yearToDate};
        m_birdList->setRows(birds, kEggReportFirstBirds,
                            [reports, query](std::optional<EggBirdKey> after, int limit) {
                                return reports ? reports->eggReportBirds(query, std::move(after), limit)
                                               : EggBirdRowsModel::Answer();
                            });
        c->body()->addWidget(m_birdList);
        room -= m_birdList->view()->minimumHeight();
    }

    // Egg size.
    if (const auto sizes = eggSizeCounts(d, m_kind); !sizes.empty())
        later(80, [this, sizes](const auto& card) {
            const auto& t = eggTexts(this);
            const auto& s = activeColorScheme();
            auto* c = card(t.eggReportEggSize());
            std::vector<EggBars::Column> cols;
            QStringList counts;
            for (EggSize size : enumValues<EggSize>()) {
                const auto it = sizes.find(size);
                const std::int64_t n = it == sizes.end() ? 0 : it->second;
                cols.push_back({n, std::nullopt, false, false});
                counts << (n > 0 ? QLocale(t.localeName()).toString(qint64(n)) : QString());
            }
            auto* bars = new EggBars(cols, true, c);
            bars->setFixedHeight(80);
            c->body()->addWidget(bars);
            c->body()->addWidget(
                chartLabelRow(t.eggReportSizeLabels().split(u' ', Qt::SkipEmptyParts), s.outline, 10, c));
            c->body()->addWidget(chartLabelRow(counts, s.onSurface, 9, c));
        });

    // Multi-year trend.
    if (d.yearTotals.size() > 1)
        later(100, [this, yearTotals = d.yearTotals](const auto& card) {
            const auto& t = eggTexts(this);
            const auto& s = activeColorScheme();
            auto* c = card(t.eggReportMultiYear());
            const QColor palette[] = {s.primary, s.tertiary.isValid() ? s.tertiary : s.secondary, s.secondary,
                                      s.error, s.outline};
            std::vector<MultiYearSeries> series;
            for (std::size_t i = 0; i < yearTotals.size(); ++i)
                series.push_back({yearTotals[i].year, yearTotals[i].monthly, palette[i % 5]});
            auto* chart = new MultiYearChart(100, c);
            chart->setSeries(series);
            c->body()->addWidget(chart);
            c->body()->addWidget(
                chartLabelRow(t.eggReportMonthInitials().split(u' ', Qt::SkipEmptyParts), s.outline, 10, c));
            auto* legend = new QWidget(c);
            auto* flow = new FlowLayout(legend, spacing::l, spacing::xs);
            flow->setContentsMargins(0, 0, 0, 0);
            for (const MultiYearSeries& line : series) {
                auto* e = new QWidget(legend);
                auto* h = new QHBoxLayout(e);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(6);
                QPixmap pix(10, 10);
                pix.fill(line.color);
                auto* swatch = new QLabel(e);
                swatch->setPixmap(pix);
                h->addWidget(swatch);
                h->addWidget(
                    typeLabel(QString::number(line.year), TypeRole::bodySmall, s.onSurface, e, true));
                flow->addWidget(e);
            }
            c->body()->addWidget(legend);
        });
    column->addSpacing(spacing::xl);
    if (!d.recentBirdsRead)
        m_laterSections->add([this] { readRecentBirds(); });
}

QString EggProductionReportScreen::state() const {
    return m_states->state();
}

QString EggProductionReportScreen::errorText() const {
    return m_states->errorText();
}

QStringList EggProductionReportScreen::sectionTitles() const {
    m_laterSections->finish();
    return reportSectionTitles(m_body);
}

ReportSectionCard* EggProductionReportScreen::section(const QString& title) const {
    m_laterSections->finish();
    return findReportSection(m_body, title, Qt::FindDirectChildrenOnly);
}

QStringList EggProductionReportScreen::texts(const QString& sectionTitle) const {
    return reportSectionBodyTexts(section(sectionTitle));
}

QStringList EggProductionReportScreen::flockChips() const {
    return segmentTexts(m_flockRow);
}

QStringList EggProductionReportScreen::kindChips() const {
    return segmentTexts(m_kindRow);
}

QWidget* EggProductionReportScreen::timelineBars() const {
    ReportSectionCard* c = section(eggTexts(this).eggReportTimeline());
    return c ? c->findChild<QWidget*>(QStringLiteral("eggBars")) : nullptr;
}

QStringList EggProductionReportScreen::dayLabels() const {
    return m_dayLabels;
}

QStringList EggProductionReportScreen::timelineColumns() const {
    return m_timelineColumns;
}

EggBirdList* EggProductionReportScreen::birdList() const {
    return m_birdList;
}

QStringList EggProductionReportScreen::birdRowTexts() const {
    return m_birdList ? m_birdList->rowTexts() : QStringList();
}

} // namespace vd
