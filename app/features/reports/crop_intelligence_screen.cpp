/*
 * Shows one year's crop report in four tabs: season, soil, weather and a list of plantings. A
 * change of year or scope goes through listen(), which drops the old report and subscribes anew;
 * show() keeps the answer, asks for the details that soil and weather need and marks the tabs
 * stale. fillTab() builds a tab when it is in front and stale, replacing its old body whole. The
 * list of plantings has a stale flag of its own and is read by readCrops(). Work queued in m_later
 * points into the season body, so it must be cleared before that body is deleted.
 */
#include "features/reports/crop_intelligence_screen.h"

#include "features/reports/after_first_paint.h"
#include "features/reports/crop_pressure_card.h"
#include "features/reports/crop_pressure_list.h"
#include "features/reports/crop_report_charts.h"
#include "features/reports/crop_report_rows_model.h"
#include "features/reports/crop_row_delegate.h"

#include "data/helpers/property_time_zone.h"
#include "data/helpers/units.h"
#include "data/services/reports/public/reports_api.h"
#include "features/home/home_tab_pages.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/charts/chart_label_row.h"
#include "shared/charts/range_bar_strip.h"
#include "shared/charts/simple_line_chart.h"
#include "shared/charts/stacked_area_chart.h"
#include "shared/elided_label.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/list_tile.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/insights_scope.h"
#include "shared/report_frame.h"
#include "shared/rounded_box.h"
#include "shared/scrolling_column.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

// The year is the key and the scope is not: the scope is watched inside, so the report for one
// year is asked again when the scope changes.
const Family<FutureProvider<CropIntelligenceData>, int> cropIntelligenceProvider(
    QStringLiteral("cropIntelligenceProvider"),
    [](Ref& ref, const int& year) -> QFuture<CropIntelligenceData> {
        const auto scope = ref.watch(insightsScopePropertyIdProvider);
        return valueOrError(ref.watch(faceProvider<ReportsApi>())->cropReport(year, scope));
    },
    Lifetime::autoDispose);

namespace {

const AppLocalizations& cropTexts(const QWidget* w = nullptr) {
    return AppLocalizations::ofOrTemplate(w);
}

QLabel* cropLine(const QString& text, TypeRole role, const QColor& color, QWidget* parent) {
    auto* label = typeLabel(text, role, color, parent);
    label->setWordWrap(true);
    return label;
}

// Only the month is printed, so the year and day are free choices. Noon exists on the day even
// where a clock change skips midnight. `month` must be 1 to 12, or the date is invalid.
QString cropMonthName(int month, const AppLocalizations& t) {
    return DateFormats::formatIn(t.localeName(), QDateTime(QDate(2001, month, 1), QTime(12, 0)),
                                 DateFormats::Skeleton::MMM);
}

// Declared ahead because fillTab() uses both helpers above their definitions. A changed signature
// has to be changed here too.
QWidget* cropFreshBody(std::array<QWidget*, 4>& bodies, std::array<QVBoxLayout*, 4>& columns, int i,
                       QVBoxLayout*& into);
QLabel* cropCentred(QLabel* label);

} // namespace

CropIntelligenceScreen::CropIntelligenceScreen(ProviderContainer* container, QWidget* parent)
    : Page(cropTexts(parent).reportsCropIntelligence(), parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_year(propertyNow().date().year())
    , m_later(new AfterFirstPaint(this)) {
    setObjectName(QStringLiteral("cropIntelligenceScreen"));
    const auto& t = cropTexts(parent);
    m_stepper = new ReportYearStepper(m_year, m_year, this);
    connect(m_stepper, &ReportYearStepper::yearChanged, this, [this](int y) { setShownYear(y); });
    addAction(m_stepper);

    auto* frame = new QWidget(this);
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(spacing::l, spacing::s, spacing::l, 0);
    outer->setSpacing(spacing::s);
    // A single & in the soil label would be taken as a shortcut mark, so it is doubled to be drawn
    // as one. The order of the segments is the order of the pages: 0 season, 1 soil, 2 weather, 3
    // crops. The methods below use these numbers directly.
    m_tabs = new SegmentedButton(
        {{t.cropReportSeason(), {}, QStringLiteral("cropTabSeason")},
         {QString(t.cropReportSoil()).replace(u'&', QStringLiteral("&&")), {}, QStringLiteral("cropTabSoil")},
         {t.cropReportWeather(), {}, QStringLiteral("cropTabWeather")},
         {t.cropReportCrops(), {}, QStringLiteral("cropTabCrops")}},
        frame);
    m_tabs->setCurrent(0);
    outer->addWidget(m_tabs, 0, Qt::AlignLeading);
    m_pages = new QStackedWidget(frame);
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget(m_pages);
        // The crops page scrolls its own list, so it gets no scrolling column and has no entry in
        // m_columns. It is built once here and afterwards changes through its model, not by a new
        // body.
        if (i == 3) {
            buildCropsTab(page);
            m_pages->addWidget(page);
            continue;
        }
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout* column = nullptr;
        v->addWidget(
            makeScrollingColumn(page, column, QMargins(0, spacing::s, 0, spacing::xl), spacing::m, 840));
        // cropFreshBody() inserts a body at index 0, above this stretch, which keeps short content
        // at the top of the page.
        column->addStretch(1);
        m_columns[std::size_t(i)] = column;
        m_pages->addWidget(page);
    }
    connect(m_tabs, &SegmentedButton::chosen, this, [this](int i) { showTab(i); });
    m_states = new ReportStateView(m_pages, frame);
    outer->addWidget(m_states, 1);
    setBody(frame);
    if (m_container) {
        // A new scope starts over just as a new year does: the report on show is dropped at once,
        // not left standing under another property.
        m_scopeSub = m_container->listen(
            insightsScopePropertyIdProvider, [this](const std::optional<QString>&) { listen(); }, false);
        // The weather tab's units are the profile's; imperial until it has loaded.
        m_profileSub = m_container->listen(
            userProfileProvider,
            [this](const AsyncValue<std::optional<UserProfileData>>& profile) {
                // Units change only how the weather figures are written, so that tab alone is
                // marked. If another tab is in front, the mark waits until weather is opened.
                if (m_data && profile.hasValue()) {
                    m_stale[2] = true;
                    fillShown();
                }
            },
            false);
    }
    // Comes last because an answer already at hand can lead straight to show(), which uses the
    // stepper, the chips and the pages made above.
    listen();
}

CropIntelligenceScreen::~CropIntelligenceScreen() = default;

void CropIntelligenceScreen::setShownYear(int year) {
    if (year == m_year)
        return;
    // Set before the stepper is told, so that a yearChanged sent back by it would end at the check
    // above and not read the report twice.
    m_year = year;
    m_stepper->setYear(year);
    listen();
}

// The page is switched before anything is filled, because fillShown() and readCrops() both go by
// the page in front. fillTab() ignores index 3, so the list of plantings is asked for on its own.
void CropIntelligenceScreen::showTab(int index) {
    m_tabs->setCurrent(index);
    m_pages->setCurrentIndex(index);
    fillShown();
    if (index == 3)
        readCrops();
}

// m_details has three states: unset while the details are being read, empty once they have
// arrived, and the failure's text when the read failed. Without a report, outside 0 to 2, or when
// the tab is not stale, the call does nothing, so it can be repeated freely.
void CropIntelligenceScreen::fillTab(int index) {
    if (!m_data || index < 0 || index > 2 || !m_stale[std::size_t(index)])
        return;
    if (index > 0 && !m_details) {
        // Its figures are still being read: the tab waits for them, then is built.
        QVBoxLayout* v = nullptr;
        // The stale flag is left set on this path. When the details arrive, the next fill
        // therefore gets past the first check and replaces the ring with the real content.
        QWidget* body = cropFreshBody(m_bodies, m_columns, index, v);
        v->addSpacing(spacing::xl);
        v->addWidget(new ProgressRing(body), 0, Qt::AlignHCenter);
        return;
    }
    m_stale[std::size_t(index)] = false;
    // A failed read of the details costs only soil and weather; the season tab is built from the
    // main report alone. The flag is already cleared, so the message stays until something marks
    // the tab stale again.
    if (index > 0 && !m_details->isEmpty()) {
        QVBoxLayout* v = nullptr;
        QWidget* body = cropFreshBody(m_bodies, m_columns, index, v);
        v->addWidget(
            cropCentred(cropLine(*m_details, TypeRole::bodyMedium, activeColorScheme().error, body)));
        return;
    }
    if (index == 0)
        fillSeason(*m_data);
    else if (index == 1)
        fillSoil(*m_data);
    else
        fillWeather(*m_data);
}

void CropIntelligenceScreen::fillShown() {
    fillTab(m_pages->currentIndex());
}

// Fills the tab before finishing the queued work, since filling the season tab is what queues the
// pressure list. The index is clamped, so 7 gives the crops page. Until their details arrive, soil
// and weather hold only the progress ring.
QWidget* CropIntelligenceScreen::tabBody(int index) {
    const int tab = std::clamp(index, 0, 3);
    fillTab(tab);
    if (tab == 0)
        m_later->finish();
    return tab == 3 ? m_pages->widget(3) : m_bodies[std::size_t(tab)];
}

int CropIntelligenceScreen::tab() const {
    return m_pages->currentIndex();
}

// The chip order all, active, archived mirrors the mapping in buildCropsTab(), and the two must
// stay in step. Unless the crops tab is in front nothing is read yet; m_cropsStale carries the
// change until the tab is opened.
void CropIntelligenceScreen::setCropFilter(std::optional<PlantingStatus> status) {
    m_filter = status;
    m_cropFilterChips->setCurrent(!m_filter ? 0 : *m_filter == PlantingStatus::active ? 1 : 2);
    m_cropsStale = true;
    readCrops();
}

void CropIntelligenceScreen::setCropSort(CropSort sort) {
    m_sort = sort;
    // The enum's number is used as the chip's position, and buildCropsTab() casts the other way. A
    // new CropSort value needs its chip at the same place.
    m_cropSortChips->setCurrent(int(m_sort));
    m_cropsStale = true;
    readCrops();
}

// The old subscription goes first, so no answer for the former year can arrive halfway through.
// With m_data empty, the fill and read methods do nothing until show() stores a new report.
// Raising m_detailsAsked makes a details answer still on its way count as outdated.
void CropIntelligenceScreen::listen() {
    m_sub.reset();
    m_data.reset();
    m_details.reset();
    ++m_detailsAsked;
    m_cropsStale = true;
    m_states->showLoading();
    if (m_container)
        m_sub = m_container->listen(
            cropIntelligenceProvider(m_year), [this](const AsyncValue<CropIntelligenceData>& v) { show(v); },
            true);
}

void CropIntelligenceScreen::show(const AsyncValue<CropIntelligenceData>& value) {
    m_states->showAnswer(value, ReportStateView::WhileLoading::keep,
                         [this](const CropIntelligenceData& data) {
                             m_data = data;
                             // Worked out again with each answer, since the property's year may
                             // have turned while the screen stayed open.
                             m_stepper->setCurrentYear(propertyNow().date().year());
                             // The tabs start again with a new report, as the list's filter and sort do.
                             m_filter.reset();
                             // Filter and sort are set directly and not through setCropFilter()
                             // and setCropSort(), which would each ask for a read of their own.
                             // The one readCrops() at the end serves both.
                             m_sort = CropSort::name;
                             m_cropFilterChips->setCurrent(0);
                             m_cropSortChips->setCurrent(0);
                             m_plot.reset();
                             // Each tab is built when first shown: the first page paints sooner.
                             m_stale = {true, true, true};
                             // fillSeason() clears the queue as well, but runs only when the
                             // season tab is filled. With another tab in front, this is what drops
                             // the work queued for the former report.
                             m_later->clear();
                             // Goes before fillShown(), so that a soil or weather tab in front
                             // finds m_details unset and shows its ring, not figures the new
                             // report does not have yet.
                             readDetails();
                             fillShown();
                             m_cropsStale = true;
                             readCrops();
                         });
}

void CropIntelligenceScreen::readDetails() {
    m_details.reset();
    // Each request takes a number, and its answer counts only while that number is the latest. Say
    // request 4 is out when the year changes: listen() raises the count to 5 and the new report's
    // request becomes 6, so answer 4 is dropped and cannot be written into the wrong year.
    const int asked = ++m_detailsAsked;
    std::shared_ptr<const ReportsApi> reports =
        m_container ? m_container->read(faceProvider<ReportsApi>()) : nullptr;
    if (!reports || !m_data)
        return;
    whenAnswered(this, reports->cropReportDetails(m_data->year, m_data->propertyId),
                 [this, asked](Result<CropReportDetails> answer) {
                     if (asked != m_detailsAsked || !m_data)
                         return;
                     if (answer.ok()) {
                         m_data->setDetails(std::move(answer).value());
                         // Empty but set, which fillTab() reads as arrived without a failure.
                         m_details = QString();
                     } else {
                         m_details = readFailedText(answer.failure());
                     }
                     // The details feed only soil and weather, so the season tab is not marked and
                     // keeps its widgets. Both are marked after a failure too, so that the message
                     // can take the ring's place.
                     m_stale[1] = m_stale[2] = true;
                     fillShown();
                 });
}

namespace {

// Deletes a tab's old body with all its child widgets and puts an empty one at the top of the
// column, handing its layout back in `into`. Pointers into the old body end with it, so
// fillSeason() and fillSoil() reset the ones they keep. `i` must be 0 to 2, as the crops tab has
// no column.
QWidget* cropFreshBody(std::array<QWidget*, 4>& bodies, std::array<QVBoxLayout*, 4>& columns, int i,
                       QVBoxLayout*& into) {
    delete bodies[std::size_t(i)];
    QVBoxLayout* column = columns[std::size_t(i)];
    auto* body = new QWidget(column->parentWidget());
    into = new QVBoxLayout(body);
    into->setContentsMargins(0, 0, 0, 0);
    into->setSpacing(spacing::m);
    column->insertWidget(0, body);
    bodies[std::size_t(i)] = body;
    return body;
}

} // namespace

namespace {

// A scheme with no tertiary colour falls back to the secondary. Stats, chart and legend all ask
// here, so one meaning keeps one colour across the report.
QColor cropTertiary(const ColorScheme& s) {
    return s.tertiary.isValid() ? s.tertiary : s.secondary;
}

// A figure over its label: the value large and bold in its colour, a small suffix after it.
QWidget* cropStat(const QString& label, const QString& value, const QColor& color, const QString& suffix,
                  QWidget* parent) {
    const auto& s = activeColorScheme();
    auto* stat = new QWidget(parent);
    stat->setObjectName(QStringLiteral("cropStat"));
    auto* v = new QVBoxLayout(stat);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* line = new QHBoxLayout;
    line->setSpacing(2);
    // This stretch and the one after the suffix centre the pair as a unit. Aligning both on the
    // baseline makes the small suffix sit on the figure's line of text.
    line->addStretch(1);
    auto* figure = typeLabel(value, TypeRole::headlineSmall, color, stat, true);
    QFont f = figure->font();
    f.setWeight(QFont::Bold);
    figure->setFont(f);
    line->addWidget(figure, 0, Qt::AlignBaseline);
    if (!suffix.isEmpty())
        line->addWidget(typeLabel(suffix, TypeRole::labelSmall, color, stat, true), 0, Qt::AlignBaseline);
    line->addStretch(1);
    v->addLayout(line);
    auto* caption = new ElidedLabel(label, stat);
    caption->setFont(typeFont(TypeRole::labelSmall));
    setLabelColor(caption, s.outline);
    caption->setAlignment(Qt::AlignCenter);
    v->addWidget(caption);
    return stat;
}

// A coloured dot before its label.
QWidget* cropLegendDot(const QColor& color, const QString& label, QWidget* parent) {
    auto* entry = new QWidget(parent);
    auto* h = new QHBoxLayout(entry);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(spacing::xs);
    h->addWidget(Icons::label(QStringLiteral("circle"), 10, color, entry));
    h->addWidget(typeLabel(label, TypeRole::bodySmall, activeColorScheme().onSurface, entry, true));
    return entry;
}

QWidget* cropLegend(const std::vector<std::pair<QColor, QString>>& entries, QWidget* parent) {
    auto* legend = new QWidget(parent);
    auto* flow = new FlowLayout(legend, spacing::l, spacing::xs);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const auto& [color, label] : entries)
        flow->addWidget(cropLegendDot(color, label, legend));
    return legend;
}

// The initials come as one translated string parted by spaces, so a language can use more than one
// letter for a month without a change here.
QWidget* cropMonthInitials(const AppLocalizations& t, QWidget* parent) {
    return chartLabelRow(t.eggReportMonthInitials().split(u' ', Qt::SkipEmptyParts),
                         activeColorScheme().outline, 9, parent);
}

// One leaderboard line: the name, cut to its room, then five stars of 14 px two apart, the first
// `score` filled, painted at its end. One widget a line where a row, its name and its stars were
// three, the leaderboard being the Season tab's most numerous widgets to build and lay out.
class CropPerfRow : public ElidedLabel {
public:
    // Both star images are made once, in the colour of the top or bottom list, so painting only
    // copies them. A planting without a score counts as 0 and shows five empty stars.
    CropPerfRow(const PlantingWithContext& p, bool top, QWidget* parent)
        : ElidedLabel(p.displayName(), parent)
        , m_filled(Icons::pixmap(QStringLiteral("star"), kStar, color(top)))
        , m_empty(Icons::pixmap(QStringLiteral("star_border"), kStar, color(top)))
        , m_score(p.perfScore().value_or(0)) {
        setObjectName(top ? QStringLiteral("cropTopRow") : QStringLiteral("cropBottomRow"));
        setFont(typeFont(TypeRole::bodyMedium));
        setLabelColor(this, activeColorScheme().onSurface);
        setMinimumHeight(kStar);
        keepRoom();
    }

    // With a small font the name can be lower than the stars, and a row of the name's height would
    // cut them off.
    QSize minimumSizeHint() const override {
        const QSize name = ElidedLabel::minimumSizeHint();
        return {name.width(), std::max(name.height(), kStar)};
    }

protected:
    // The margin lies on the stars' side, so it has to move when the reading direction changes, or
    // the name would run beneath them.
    void changeEvent(QEvent* event) override {
        ElidedLabel::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange)
            keepRoom();
    }

    void paintEvent(QPaintEvent* event) override {
        ElidedLabel::paintEvent(event);
        QPainter p(this);
        // Right to left the stars are at the left end and the first is the rightmost, as in a row
        // laid out that way.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int y = (height() - kStar) / 2;
        // At a width of 200 the stars start at 122, 138, 154, 170 and 186, the last ending at the
        // edge. Right to left, 200 - 14 - x turns these into 64, 48, 32, 16 and 0. A score of 3
        // fills i = 0, 1 and 2; a score above 5 fills all five.
        for (int i = 0; i < 5; ++i) {
            const int x = width() - kStars + i * (kStar + kGap);
            p.drawPixmap(rtl ? width() - kStar - x : x, y, i < m_score ? m_filled : m_empty);
        }
    }

private:
    static QColor color(bool top) { return top ? activeColorScheme().primary : activeColorScheme().error; }
    // The stars' room and the gap before it, at the line's end.
    void keepRoom() {
        const int room = kStars + kGap;
        if (layoutDirection() == Qt::RightToLeft)
            setContentsMargins(room, 0, 0, 0);
        else
            setContentsMargins(0, 0, room, 0);
    }

    static constexpr int kStar = 14;
    static constexpr int kGap = 2;
    // 5 x 14 + 4 x 2 = 78 px, as no gap follows the last star. keepRoom() adds one more gap
    // between name and stars, which makes 80.
    static constexpr int kStars = 5 * kStar + 4 * kGap;
    QPixmap m_filled;
    QPixmap m_empty;
    int m_score;
};

QWidget* cropPerfRow(const PlantingWithContext& p, bool top, QWidget* parent) {
    return new CropPerfRow(p, top, parent);
}

QLabel* cropCentred(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Needs only the main report and not its details, so it can run as soon as show() has stored the
// answer. A year without plantings ends early with a hint and queues nothing.
void CropIntelligenceScreen::fillSeason(const CropIntelligenceData& d) {
    const auto& t = cropTexts(this);
    const auto& s = activeColorScheme();
    QVBoxLayout* v = nullptr;
    // What waited was for the page built before.
    m_later->clear();
    QWidget* body = cropFreshBody(m_bodies, m_columns, 0, v);
    const QString year = QString::number(d.year);
    // The former list was deleted with its body. The pointer stays null until the queued build has
    // run, and for good in a year without deaths.
    m_pressure = nullptr;
    if (!d.hasPlantings()) {
        v->addSpacing(spacing::xl);
        v->addWidget(Icons::label(QStringLiteral("eco"), 64, s.outline, body), 0, Qt::AlignHCenter);
        v->addWidget(
            cropCentred(cropLine(t.cropReportNoPlantingsIn(year), TypeRole::titleMedium, s.onSurface, body)));
        v->addWidget(cropCentred(
            cropLine(t.cropReportAddPlantingsHint(), TypeRole::bodySmall, s.onSurfaceVariant, body)));
        return;
    }
    const QLocale locale(t.localeName());

    auto* headline = new ReportSectionCard({}, {}, body);
    headline->setObjectName(QStringLiteral("cropHeadline"));
    auto* stats = new QHBoxLayout;
    stats->setSpacing(spacing::s);
    const CropYearCounts& counts = d.counts;
    // Archived plantings are what the headline counts as lost. At 0 the figure takes the muted
    // outline colour, so the error colour appears only when there is a loss.
    const int lost = counts.archived;
    stats->addWidget(
        cropStat(t.cropReportStarted(), locale.toString(counts.started), s.primary, {}, headline), 1);
    stats->addWidget(
        cropStat(t.cropReportActive(), locale.toString(counts.active), cropTertiary(s), {}, headline), 1);
    stats->addWidget(
        cropStat(t.cropReportLostStat(), locale.toString(lost), lost > 0 ? s.error : s.outline, {}, headline),
        1);
    // Without an average the stat is left out and not shown as 0, and the three others share the
    // width. One decimal is kept, in the locale's own form: 4.26 reads 4.3 in English.
    if (const auto avg = counts.avgScore)
        stats->addWidget(cropStat(t.cropReportAvgRating(), locale.toString(*avg, 'f', 1), s.secondary,
                                  t.cropReportOutOfFive(), headline),
                         1);
    headline->body()->addLayout(stats);
    // The report covers every planting in the ground that year; those started before it are
    // counted here, not as started.
    if (const int carried = counts.carriedOver(); carried > 0) {
        auto* note = cropLine(t.cropReportCarriedOver(carried), TypeRole::bodySmall, s.outline, headline);
        note->setObjectName(QStringLiteral("cropCarriedOver"));
        note->setAlignment(Qt::AlignCenter);
        headline->body()->addWidget(note);
    }
    v->addWidget(headline);

    // The bottom list sits inside the card for the top one, so without top performers neither is
    // shown. cropShowsUnderperformers() looks at both lists to decide whether the second one
    // appears.
    const auto& top = d.topPerformers;
    if (!top.empty()) {
        auto* card = new ReportSectionCard(t.cropReportPerformance(), {}, body);
        const auto heading = [&](const QString& text, const QColor& color) {
            auto* label = typeLabel(text, TypeRole::labelLarge, color, card, true);
            QFont f = label->font();
            f.setWeight(QFont::DemiBold);
            label->setFont(f);
            card->body()->addWidget(label);
        };
        heading(t.cropReportTopPerformers(), s.primary);
        for (const PlantingWithContext& p : top)
            card->body()->addWidget(cropPerfRow(p, true, card));
        const auto& bottom = d.bottomPerformers;
        if (cropShowsUnderperformers(top, bottom)) {
            auto* divider = new QFrame(card);
            divider->setFrameShape(QFrame::HLine);
            setLabelColor(divider, s.outlineVariant);
            card->body()->addWidget(divider);
            heading(t.cropReportUnderperformed(), s.error);
            for (const PlantingWithContext& p : bottom)
                card->body()->addWidget(cropPerfRow(p, false, card));
        }
        v->addWidget(card);
    }

    auto* status = new ReportSectionCard(t.cropReportStatusOverSeason(), year, body);
    status->setObjectName(QStringLiteral("cropStatusSection"));
    // Reckoned from the report's own d.now and not from the clock, so building the tab again from
    // the same report does not move the chart's end.
    const auto months = cropMonthlyStatusComposition(d.months, d.year, d.seasonStartMonth, d.seasonEndMonth,
                                                     d.now.toLocalTime());
    // Two different reasons for having no chart: nothing that the chart counts was planted, or
    // fewer than two months are there to draw, and an area needs two points to have any width.
    if (counts.charted == 0) {
        status->body()->addWidget(
            cropLine(t.cropReportNoAnnualPlantings(year), TypeRole::bodySmall, s.outline, status));
    } else if (months.size() < 2) {
        status->body()->addWidget(
            cropLine(t.cropReportNotEnoughSeason(), TypeRole::bodySmall, s.outline, status));
    } else {
        // The colours go by position: active, harvested, died. The three values of each point and
        // the legend below follow the same order, and a change to one has to be made in all three.
        auto* chart = new StackedAreaChart(160, {s.primary, cropTertiary(s), s.error}, status);
        std::vector<StackedAreaPoint> points;
        QStringList labels;
        // Points and labels are added in the same pass, so the label at a position belongs to the
        // point at that position.
        for (const CropMonthStatus& m : months) {
            points.push_back({m.activePct, m.harvestedPct, m.diedPct()});
            labels << DateFormats::formatIn(t.localeName(),
                                            QDateTime(QDate(d.year, m.month, 1), QTime(12, 0)),
                                            DateFormats::Skeleton::MMM);
        }
        chart->setPoints(std::move(points));
        status->body()->addWidget(chart);
        status->body()->addWidget(chartLabelRow(labels, s.outline, 9, status));
        status->body()->addWidget(cropLegend({{s.primary, t.cropReportActive()},
                                              {cropTertiary(s), t.cropReportHarvestedRemoved()},
                                              {s.error, t.cropReportDied()}},
                                             status));
    }
    v->addWidget(status);

    // The pressure portrait is below the first page, and its list reads its first rows: built once
    // that page is painted, in room kept for it, so the page above is not laid out again.
    if (counts.deaths > 0) {
        auto* card =
            new ReportSectionCard(t.cropReportPressurePortrait(), t.cropReportDeathsThisSeason(), body);
        auto* room = new QWidget(card);
        room->setFixedHeight(CropPressureList::closedHeightFor(counts.deaths));
        card->body()->addWidget(room);
        v->addWidget(card);
        // The task holds bare pointers to the card and the room, both owned by the season body, so
        // it must not outlast that body; hence the clearing at the top of this method. What it
        // needs from `d` is copied, because m_data can be reset before the task runs. The query
        // keeps the report's own `now`, so its rows are asked for as of the report's moment.
        m_later->add([this, card, room, expected = counts.deaths,
                      query = CropRowsQuery{
                          .year = d.year, .propertyId = d.propertyId, .deathsOnly = true, .now = d.now}] {
            std::shared_ptr<const ReportsApi> reports =
                m_container ? m_container->read(faceProvider<ReportsApi>()) : nullptr;
            // The source holds the shared pointer itself, which keeps the API alive for as long as
            // the list may ask for more rows. Without an API it gives a default answer.
            m_pressure = new CropPressureList(
                [reports, query](std::optional<CropRowKey> after, int limit) {
                    return reports ? reports->cropReportRows(query, std::move(after), limit)
                                   : CropReportRowsModel::Answer();
                },
                reports, expected, card);
            // replaceWidget() returns the layout item of the widget it took out and leaves both
            // item and widget to the caller, hence the two deletes.
            delete card->body()->replaceWidget(room, m_pressure);
            delete room;
        });
        // Reached only when there were deaths; in other years nothing is queued, so there is no
        // painting to wait for.
        m_later->watch(body);
    }
}

// No id means all plots. The tab has to be marked first, or fillTab() would take it as up to date
// and return. The choice lasts until the next report, when show() resets it.
void CropIntelligenceScreen::setSoilPlot(std::optional<QString> plotId) {
    m_plot = std::move(plotId);
    m_stale[1] = true;
    fillTab(1);
}

SegmentedButton* CropIntelligenceScreen::plotChips() {
    fillTab(1);
    return m_plotChips;
}

void CropIntelligenceScreen::fillSoil(const CropIntelligenceData& d) {
    const auto& t = cropTexts(this);
    const auto& s = activeColorScheme();
    QVBoxLayout* v = nullptr;
    QWidget* body = cropFreshBody(m_bodies, m_columns, 1, v);
    const QString year = QString::number(d.year);
    // The former chips were deleted with the old body. With fewer than two plots there is nothing
    // to choose between, and the pointer stays null.
    m_plotChips = nullptr;
    if (d.plots.size() > 1) {
        std::vector<SegmentedButton::Segment> segments{
            {t.cropReportAllZones(), {}, QStringLiteral("plotAll")}};
        QStringList ids;
        // Segment 0 stands for all plots, so the plots count from 1. With plots A and B and B
        // chosen, `ids` holds two entries when B matches, which makes `current` 2. A tap on
        // segment 2 goes back through ids.value(1) to B.
        int current = 0;
        for (const Zone& z : d.plots) {
            segments.push_back({z.name, {}, QStringLiteral("plot_") + z.id});
            ids << z.id;
            if (m_plot == z.id)
                current = int(ids.size());
        }
        m_plotChips =
            addReportChipRow(v, body, std::move(segments), current, QStringLiteral("cropPlotChips"));
        connect(m_plotChips, &SegmentedButton::chosen, this,
                [this, ids](int i) { setSoilPlot(i == 0 ? std::nullopt : std::optional(ids.value(i - 1))); });
    }
    // The chosen plot narrows the pH and nutrient cards only. The fertilizer card further down is
    // built from the whole report, whichever plot is chosen.
    const auto tests = cropTestsShown(d.soilTests, m_plot);
    if (tests.empty()) {
        auto* card = new ReportSectionCard(t.cropReportSoilTests(), {}, body);
        card->body()->addWidget(
            cropLine(t.cropReportNoSoilTestsFor(year), TypeRole::bodyMedium, s.outline, card));
        v->addWidget(card);
    } else {
        auto* ph = new ReportSectionCard(t.cropReportPhTrend(), {}, body);
        ph->setObjectName(QStringLiteral("cropPhSection"));
        // Narrows the tests to those with a pH; the loop below reads *test.ph without a check and
        // relies on this.
        const auto withPh = cropTestsWithPh(tests);
        if (withPh.empty()) {
            ph->body()->addWidget(cropLine(t.cropReportNoPh(), TypeRole::bodySmall, s.outline, ph));
        } else {
            auto* chart = new SimpleLineChart(80, s.primary, ph);
            // An alpha of 60 out of 255 is a bit under a quarter, so the band from pH 6.0 to 7.0
            // stays behind the line without hiding it.
            QColor band = s.outline;
            band.setAlpha(60);
            chart->setBand(6.0, 7.0, band);
            std::vector<double> values;
            for (const SoilTest& test : withPh)
                values.push_back(*test.ph);
            chart->setValues(std::move(values));
            ph->body()->addWidget(chart);
            // A test without a completion date gives an empty text. Its label is added all the
            // same, so the other date keeps its own end of the row.
            const auto dateOf = [&](const SoilTest& test) {
                return test.completedAt
                           ? DateFormats::formatIn(t.localeName(), asPropertyTime(*test.completedAt),
                                                   DateFormats::Skeleton::MMMd)
                           : QString();
            };
            auto* ends = new QHBoxLayout;
            // The count is 1 only after the first label, so the stretch lands between the two and
            // pushes them to the ends of the chart. With a single test both labels show the same
            // date.
            for (const QString& text : {dateOf(withPh.front()), dateOf(withPh.back())}) {
                auto* label = typeLabel(text, TypeRole::labelSmall, s.outline, ph, true);
                label->setObjectName(QStringLiteral("cropPhDate"));
                ends->addWidget(label);
                if (ends->count() == 1)
                    ends->addStretch(1);
            }
            ph->body()->addLayout(ends);
            ph->body()->addWidget(cropLine(t.cropReportPhBandNote(), TypeRole::labelSmall, s.outline, ph));
        }
        v->addWidget(ph);
        auto* nutrients =
            new ReportSectionCard(t.cropReportNutrientIndices(), t.cropReportMostRecentTest(), body);
        const auto tiles = cropNutrientTiles(tests);
        if (tiles.empty()) {
            nutrients->body()->addWidget(
                cropLine(t.cropReportNoNutrients(), TypeRole::bodySmall, s.outline, nutrients));
        } else {
            auto* grid = new QWidget(nutrients);
            auto* flow = new FlowLayout(grid, 10, 8);
            flow->setContentsMargins(0, 0, 0, 0);
            for (const auto& [symbol, value] : tiles) {
                auto* tile = new RoundedBox(s.surfaceContainerHigh, 8, grid);
                tile->setObjectName(QStringLiteral("cropNutrientTile"));
                auto* tv = new QVBoxLayout(tile);
                tv->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
                tv->setSpacing(2);
                auto* name = typeLabel(symbol, TypeRole::labelLarge, s.onSurface, tile, true);
                QFont f = name->font();
                f.setWeight(QFont::Bold);
                name->setFont(f);
                tv->addWidget(cropCentred(name));
                tv->addWidget(cropCentred(typeLabel(value, TypeRole::labelSmall, s.outline, tile, true)));
                flow->addWidget(tile);
            }
            nutrients->body()->addWidget(grid);
        }
        v->addWidget(nutrients);
    }
    auto* fert = new ReportSectionCard(t.cropReportFertilizerInputs(),
                                       d.hasFertData() ? t.cropReportNByMonth() : QString(), body);
    fert->setObjectName(QStringLiteral("cropFertilizerSection"));
    // There are three cases: no fertilizer data, data that gives no nitrogen bars, and bars to
    // draw. The middle one has its own message, so that inputs recorded without usable amounts are
    // not reported as no inputs at all.
    if (!d.hasFertData()) {
        fert->body()->addWidget(
            cropLine(t.cropReportNoFertilizerFor(year), TypeRole::bodyMedium, s.outline, fert));
    } else if (const auto bars = cropNitrogenBars(d.fertilizerByMonth, 60); !bars) {
        fert->body()->addWidget(cropLine(t.cropReportNoAmounts(), TypeRole::bodySmall, s.outline, fert));
    } else {
        // The 60 here and the one given to cropNitrogenBars() belong together; change both or
        // neither.
        auto* strip = new RangeBarStrip(60, {.color = s.primary, .sideGap = 2, .radius = 3}, fert);
        strip->setBars(*bars);
        fert->body()->addWidget(strip);
        fert->body()->addWidget(cropMonthInitials(t, fert));
    }
    v->addWidget(fert);
}

void CropIntelligenceScreen::fillWeather(const CropIntelligenceData& d) {
    const auto& t = cropTexts(this);
    const auto& s = activeColorScheme();
    QVBoxLayout* v = nullptr;
    QWidget* body = cropFreshBody(m_bodies, m_columns, 2, v);
    // The profile is read once here and not followed; the listener set up in the constructor marks
    // this tab stale when the profile changes. The first check covers a profile that has not
    // loaded, the second an answer that holds none. Either way the default units stay.
    UnitSystem units;
    if (m_container)
        if (const auto profile = m_container->read(userProfileProvider).valueOrNull(); profile && *profile)
            units = (*profile)->units;
    const bool metric = units == Units::metric;
    if (!d.hasWeather()) {
        v->addWidget(Icons::label(QStringLiteral("cloud_off"), 48, s.outline, body), 0, Qt::AlignHCenter);
        v->addWidget(cropCentred(cropLine(t.reportsNoWeatherDataForYear(QString::number(d.year)),
                                          TypeRole::titleMedium, s.onSurface, body)));
        v->addWidget(cropCentred(
            cropLine(t.cropReportConnectWeather(), TypeRole::bodySmall, s.onSurfaceVariant, body)));
        return;
    }
    // Sparse data does not hide the charts. The banner stands above them with the number of
    // samples, so the reader can weigh what follows.
    if (cropWeatherIsLimited(d)) {
        auto* banner = new ReportStatusBanner(body);
        banner->set(t.reportsLimitedWeatherData(int(cropWeatherSamples(d))), s.error, QStringLiteral("info"));
        v->addWidget(banner);
    }
    auto* temp = new ReportSectionCard(
        t.cropReportTemperature(),
        t.reportsMonthlyMinMax(metric ? QStringLiteral("°C") : QStringLiteral("°F")), body);
    temp->setObjectName(QStringLiteral("cropTemperatureSection"));
    // The 80 is the strip's height as well, and the two have to stay equal. A bar runs from the
    // month's low to its high and rests on no base line, so all its corners are rounded.
    if (const auto bars = cropTemperatureBars(d.weatherByMonth, 80)) {
        QColor color = s.primary;
        color.setAlpha(180);
        auto* strip =
            new RangeBarStrip(80, {.color = color, .sideGap = 2, .radius = 2, .topCornersOnly = false}, temp);
        strip->setBars(*bars);
        temp->body()->addWidget(strip);
        temp->body()->addWidget(cropMonthInitials(t, temp));
    }
    v->addWidget(temp);

    auto* rain = new ReportSectionCard(
        t.cropReportRainfall(), t.reportsMonthlyTotal(metric ? QStringLiteral("mm") : QStringLiteral("in")),
        body);
    rain->setObjectName(QStringLiteral("cropRainSection"));
    // Having weather does not mean having rain figures, so the missing bars get a message of their
    // own here. As above, the 60 has to match the strip's height.
    if (const auto bars = cropRainBars(d.weatherByMonth, 60)) {
        QColor color = cropTertiary(s);
        color.setAlpha(180);
        auto* strip = new RangeBarStrip(60, {.color = color, .sideGap = 2, .radius = 3}, rain);
        // The bars carry no figures, so the amounts are in the tips, written in the profile's
        // units. Months count from 1 and weatherByMonth from 0: January, m = 1, is at index 0.
        QStringList tips;
        for (int m = 1; m <= 12; ++m)
            tips << t.cropReportMonthLine(
                cropMonthName(m, t), formatPrecipIn(d.weatherByMonth[std::size_t(m - 1)].rainIn, units, 1));
        strip->setBars(*bars, tips);
        rain->body()->addWidget(strip);
        rain->body()->addWidget(cropMonthInitials(t, rain));
    } else {
        rain->body()->addWidget(cropLine(t.cropReportNoPrecip(), TypeRole::bodySmall, s.outline, rain));
    }
    v->addWidget(rain);

    if (d.frostDates) {
        auto* frost = new ReportSectionCard(t.cropReportFrostDates(), {}, body);
        auto* row = new QWidget(frost);
        auto* flow = new FlowLayout(row, spacing::l, spacing::s);
        flow->setContentsMargins(0, 0, 0, 0);
        // Adds one label with its value below it to the flow, which can wrap the items onto
        // further lines when the card is narrow.
        const auto pill = [&](const QString& label, const QString& value, const QColor& color, bool bold) {
            auto* item = new QWidget(row);
            auto* iv = new QVBoxLayout(item);
            iv->setContentsMargins(0, 0, 0, 0);
            iv->setSpacing(2);
            iv->addWidget(typeLabel(label, TypeRole::labelSmall, s.outline, item, true));
            auto* text = typeLabel(value, TypeRole::titleMedium, color, item, true);
            if (bold) {
                QFont f = text->font();
                f.setWeight(QFont::DemiBold);
                text->setFont(f);
            }
            iv->addWidget(text);
            flow->addWidget(item);
        };
        const auto day = [&](const QDateTime& at) {
            return DateFormats::formatIn(t.localeName(), asPropertyTime(at), DateFormats::Skeleton::MMMd);
        };
        // A frost-free place has no frost dates to show, only its year-round season.
        const bool frostFree = d.frostDates->growingSeasonDays >= 360;
        // From 360 days on, both frost pills say frost-free and the average dates are not used; at
        // 359 they show the dates. The third pill gives the number of days in either case.
        pill(t.cropReportLastSpringFrost(),
             frostFree ? t.cropReportFrostFree() : day(d.frostDates->lastSpringFrostAvg), s.primary, true);
        pill(t.cropReportFirstFallFrost(),
             frostFree ? t.cropReportFrostFree() : day(d.frostDates->firstFallFrostAvg), cropTertiary(s),
             true);
        pill(t.cropReportGrowingSeason(), t.cropReportDays(QString::number(d.frostDates->growingSeasonDays)),
             s.onSurface, false);
        frost->body()->addWidget(row);
        v->addWidget(frost);
    }

    auto* extreme =
        new ReportSectionCard(t.cropReportExtremeDays(),
                              metric ? t.cropReportExtremeMetric() : t.cropReportExtremeImperial(), body);
    extreme->setObjectName(QStringLiteral("cropExtremeSection"));
    // The totals are the same for both unit systems. Only the wording changes, which works because
    // 0°C is 32°F and 35°C is 95°F.
    const CropExtremeTotals totals = cropExtremeTotals(d.weatherByMonth);
    const QLocale locale(t.localeName());
    // The message stands only when both totals are zero. If just one is, its stat is left out and
    // the other appears alone.
    if (totals.frost == 0 && totals.heat == 0)
        extreme->body()->addWidget(
            cropLine(t.cropReportNoExtremes(), TypeRole::bodySmall, s.outline, extreme));
    if (totals.frost > 0)
        extreme->body()->addWidget(
            cropStat(t.cropReportFrostDaysStat(metric ? QStringLiteral("0°C") : QStringLiteral("32°F")),
                     locale.toString(totals.frost), cropTertiary(s), {}, extreme));
    if (totals.heat > 0)
        extreme->body()->addWidget(
            cropStat(t.cropReportHeatDaysStat(metric ? QStringLiteral("35°C") : QStringLiteral("95°F")),
                     locale.toString(totals.heat), s.error, {}, extreme));
    v->addWidget(extreme);
}

// Runs once, from the constructor, before m_states exists and before there is a report. It
// therefore only makes and connects the widgets; readCrops() gives the model its source later.
void CropIntelligenceScreen::buildCropsTab(QWidget* page) {
    const auto& t = cropTexts(this);
    const auto& s = activeColorScheme();
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    // As wide as the other tabs' columns, at most 840, in the middle.
    auto* content = new QWidget(page);
    content->setMaximumWidth(840);
    // The stretch of 100 against 1 and 1 gives the content nearly the whole width until it reaches
    // its maximum. What is left then goes to the sides in equal parts: at 1040 px, 100 px on each.
    outer->addStretch(1);
    outer->addWidget(content, 100);
    outer->addStretch(1);
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, spacing::s, 0, 0);
    v->setSpacing(spacing::m);
    m_cropFilterChips =
        new SegmentedButton({{t.cropReportAll(), {}, QStringLiteral("cropFilterAll")},
                             {t.cropReportActive(), {}, QStringLiteral("cropFilterActive")},
                             {t.cropReportArchived(), {}, QStringLiteral("cropFilterArchived")}},
                            content);
    m_cropFilterChips->setCurrent(0);
    // Chip 0 clears the filter, 1 means active and 2 archived; setCropFilter() turns the status
    // back into the same positions.
    connect(m_cropFilterChips, &SegmentedButton::chosen, this, [this](int i) {
        setCropFilter(i == 0 ? std::nullopt
                             : std::optional(i == 1 ? PlantingStatus::active : PlantingStatus::archived));
    });
    v->addWidget(m_cropFilterChips, 0, Qt::AlignLeading);
    m_cropSortChips =
        new SegmentedButton({{t.cropReportSortName(), {}, QStringLiteral("cropSortName")},
                             {t.cropReportSortStart(), {}, QStringLiteral("cropSortStart")},
                             {t.cropReportSortDuration(), {}, QStringLiteral("cropSortDuration")},
                             {t.cropReportSortRating(), {}, QStringLiteral("cropSortRating")}},
                            content);
    m_cropSortChips->setCurrent(0);
    // The clamp keeps the cast within the four sorts the chips offer.
    connect(m_cropSortChips, &SegmentedButton::chosen, this,
            [this](int i) { setCropSort(CropSort(std::clamp(i, 0, 3))); });
    v->addWidget(m_cropSortChips, 0, Qt::AlignLeading);
    m_cropEmpty = cropLine(t.cropReportNoMatch(), TypeRole::bodyMedium, s.outline, content);
    m_cropEmpty->setAlignment(Qt::AlignCenter);
    m_cropEmpty->hide();
    v->addWidget(m_cropEmpty);
    m_cropList = new QListView(content);
    m_cropList->setObjectName(QStringLiteral("cropList"));
    m_cropList->setFrameShape(QFrame::NoFrame);
    m_cropList->setMouseTracking(true);
    // Lets the view measure one row and take its size for the others, which saves work on a long
    // list but holds only while CropRowDelegate gives rows of one height.
    m_cropList->setUniformItemSizes(true);
    m_cropList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cropList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_cropList->setSelectionMode(QAbstractItemView::NoSelection);
    m_cropList->viewport()->setAutoFillBackground(false);
    m_cropModel = new CropReportRowsModel(this);
    m_cropList->setModel(m_cropModel);
    m_cropList->setItemDelegate(new CropRowDelegate(m_cropList));
    connect(m_cropList, &QListView::clicked, this, [this](const QModelIndex& i) { openCropRow(i.row()); });
    connect(m_cropList, &QListView::activated, this, [this](const QModelIndex& i) { openCropRow(i.row()); });
    // The message and the list take turns: after each settling exactly one of them is visible,
    // depending on whether the model has rows.
    connect(m_cropModel, &CropReportRowsModel::settled, this, [this] {
        const bool none = m_cropModel->rowCount() == 0;
        m_cropEmpty->setVisible(none);
        m_cropList->setVisible(!none);
    });
    v->addWidget(m_cropList, 1);
}

// Callers may ask after any change: nothing happens without a report, with a list that is up to
// date, or with another tab in front. Two changes of the filter made from another tab thus cost
// one read, when the crops tab is opened.
void CropIntelligenceScreen::readCrops() {
    if (!m_data || !m_cropsStale || m_pages->currentIndex() != 3)
        return;
    m_cropsStale = false;
    std::shared_ptr<const ReportsApi> reports =
        m_container ? m_container->read(faceProvider<ReportsApi>()) : nullptr;
    // Year and property come from the report on show, so the list covers the same ground as the
    // other tabs.
    const CropRowsQuery query{.year = m_data->year,
                              .propertyId = m_data->propertyId,
                              .status = m_filter,
                              .sort = m_sort,
                              .now = Clock::now()};
    // A new filter or sort gives a different list, in which the old scroll position would mean
    // nothing.
    m_cropList->scrollToTop();
    // The source keeps its own copy of the query, so later parts of the same list are read with
    // the filter, sort and time it began with, even if the members have changed since. Without an
    // API it gives a default answer.
    m_cropModel->setSource([reports, query](std::optional<CropRowKey> after, int limit) {
        return reports ? reports->cropReportRows(query, std::move(after), limit)
                       : CropReportRowsModel::Answer();
    });
}

// The list exists only once the queued work has run, so that is finished first. The result is null
// when the season tab has none to show.
CropPressureList* CropIntelligenceScreen::pressureList() const {
    m_later->finish();
    return m_pressure;
}

QString CropIntelligenceScreen::state() const {
    return m_states->state();
}

// isVisibleTo() asks whether a label would show if the body did, so the check also works while
// another tab is in front. The plantings themselves are drawn by a delegate and have no labels;
// cropRowTexts() gives those.
QStringList CropIntelligenceScreen::tabTexts(int index) {
    QStringList out;
    const int tab = std::clamp(index, 0, 3);
    if (QWidget* body = tabBody(tab))
        for (QLabel* label : body->findChildren<QLabel*>()) {
            // The list's message shows only when it has no rows.
            if (tab == 3 && !label->isVisibleTo(body))
                continue;
            // A label cut to its room counts by its whole text.
            auto* elided = qobject_cast<ElidedLabel*>(label);
            const QString text = elided ? elided->fullText() : label->text();
            if (!text.isEmpty())
                out << text;
        }
    return out;
}

// Covers the rows the model holds at the moment, in their order in the list; rows it has not read
// yet are not included.
QStringList CropIntelligenceScreen::cropRows() const {
    QStringList out;
    for (int row = 0; row < m_cropModel->rowCount(); ++row)
        out << m_cropModel->plantingAt(row).planting.id;
    return out;
}

QStringList CropIntelligenceScreen::cropRowTexts() const {
    QStringList out;
    const auto& t = cropTexts(this);
    for (int row = 0; row < m_cropModel->rowCount(); ++row) {
        const PlantingWithContext& p = m_cropModel->plantingAt(row);
        // Takes the caption from the delegate's own function, so the text does not have to be put
        // together a second time here.
        out << p.displayName() + QStringLiteral(" / ") + CropRowDelegate::caption(p, t);
    }
    return out;
}

// The stale flag is needed besides the model's own state: after a change of filter made from
// another tab, the model still counts as loaded, but with the rows of the former query.
bool CropIntelligenceScreen::cropRowsLoaded() const {
    return !m_cropsStale && m_cropModel->isLoaded() && !m_cropModel->isBusy();
}

// Rows outside the model are ignored, among them the -1 of an invalid index.
void CropIntelligenceScreen::openCropRow(int row) {
    if (row < 0 || row >= m_cropModel->rowCount())
        return;
    // The planting page is looked up through HomeTabPages and not created here directly. If no
    // opener is set, or it gives no page, the tap does nothing.
    const auto& open = HomeTabPages::recordPage(RecordPage::planting);
    if (!open)
        return;
    if (Page* page = open(m_cropModel->plantingAt(row).planting.id, m_container))
        HomeTabPages::pushFrom(this, page);
}

} // namespace vd
