/*
 * Shows one year's honey yield as a column of cards and fills it in two steps. listenToYear asks
 * for the top figures first; if showFirstPage can fill the view with them, the whole report is
 * asked for once they are painted, otherwise at once. show() then either adds the lower sections
 * under the painted top or rebuilds the body. The section builders read m_report, so it has to be
 * set before they run. Sections below the view wait in m_later, which is cleared whenever a new
 * body is started and finished early by the methods that look into the sections.
 */
#include "features/reports/honey_yield_report_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/helpers/honey_amounts.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/public/apiary_analytics_api.h"
#include "data/services/reports/public/report_texts.h"
#include "data/services/reports/public/reports_api.h"
#include "features/home/home_tab_pages.h"
#include "features/reports/after_first_paint.h"
#include "features/reports/apiary_report_providers.h"
#include "features/reports/honey_trend_chart.h"
#include "features/reports/honey_yield_charts.h"
#include "features/reports/scroll_grown_rows.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/insights_scope.h"
#include "shared/report_frame.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

const AppLocalizations& honeyTexts(const QWidget* view) {
    return AppLocalizations::ofOrTemplate(view);
}

QString honeyOne(double v) {
    return QString::number(v, 'f', 1);
}

// For texts that may run over several lines; those that must stay on one line call typeLabel
// directly.
QLabel* honeyLabel(const QString& text, TypeRole role, const QColor& color, QWidget* parent) {
    auto* label = typeLabel(text, role, color, parent);
    label->setWordWrap(true);
    return label;
}

// A card whose short title keeps to one line.
ReportSectionCard* honeyCard(const QString& title, const QString& caption, QWidget* parent) {
    auto* card = new ReportSectionCard(title, caption, parent);
    // The title label is found by its object name; if the card has none, it is left as it is.
    if (auto* label = card->findChild<QLabel*>(QStringLiteral("reportSectionTitle")))
        label->setWordWrap(false);
    return card;
}

QPixmap honeySwatch(const QColor& fill, const QColor& outline, int size) {
    QPixmap dot(size, size);
    // A new pixmap holds undefined pixels, so the corners around the circle have to be made
    // transparent first.
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline, 1));
    p.setBrush(fill);
    // Inset by half the pen's width: at size 12 the circle's box runs from 0.5 to 11.5, and the 1
    // px outline ends exactly at the pixmap's edge.
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    return dot;
}

QColor honeyGradeColor(HoneyColor grade) {
    return QColor::fromRgb(HoneyYieldLabels::gradeStyle(grade).rgb);
}

// A harvest log row that opens its harvest: the whole row is the button, sized by its lines, and
// Return or Enter press it as Space does.
class HoneyLogRowButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // A push button sizes itself by its text and icon, which these rows do not set. The size is
    // therefore taken from the layout, with the button's own as the fallback while there is no
    // layout yet.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QPushButton::sizeHint(); }
    QSize minimumSizeHint() const override {
        return layout() ? layout()->minimumSize() : QPushButton::minimumSizeHint();
    }
    // The row holds wrapping labels, so its height depends on the width it gets; without this pair
    // of overrides a second line would be cut off.
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        return layout() ? layout()->totalHeightForWidth(width) : QPushButton::heightForWidth(width);
    }

protected:
    // click() sends the same signal as the mouse does. The event stops here, so the base class
    // does not handle the key a second time; other keys, Space among them, go on to it.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace

namespace {

// The rows in the log's order, pointing into `rows`.
std::vector<const HarvestRow*> honeyHarvestOrder(const std::vector<HarvestRow>& rows, HoneyHarvestSort sort) {
    // Sorts pointers instead of rows, so nothing is copied. They stay valid only while `rows` is
    // alive and unchanged. For any order but amountDesc the rows are returned as they came, so
    // newest first depends on the caller's order.
    std::vector<const HarvestRow*> out;
    out.reserve(rows.size());
    for (const HarvestRow& row : rows)
        out.push_back(&row);
    if (sort == HoneyHarvestSort::amountDesc) {
        // Harvests carry their own units, so they are compared in pounds; the bare numbers would
        // rank different units against each other.
        const auto lb = [](const HarvestRow* r) {
            return convertHoneyAmount(r->harvest.weight, r->harvest.unit, HoneyUnit::lb,
                                      r->harvest.moisturePct);
        };
        // Stable, so harvests of equal weight keep their incoming order.
        std::stable_sort(out.begin(), out.end(),
                         [&](const HarvestRow* a, const HarvestRow* b) { return lb(a) > lb(b); });
    }
    return out;
}

} // namespace

// The same order as the log, but as copies, so the result does not depend on `rows` staying alive.
std::vector<HarvestRow> honeyHarvestRowsInOrder(const std::vector<HarvestRow>& rows, HoneyHarvestSort sort) {
    std::vector<HarvestRow> out;
    out.reserve(rows.size());
    for (const HarvestRow* row : honeyHarvestOrder(rows, sort))
        out.push_back(*row);
    return out;
}

namespace {

// The widest the report's column grows (as the report frame sets it).
constexpr int kHoneyColumnWidth = 840;

// The figures atop a year's report alone, asked before the whole answer so that they come first.
const Family<FutureProvider<std::shared_ptr<const HoneyYieldReportData>>, int> honeyYieldFirstPageProvider(
    QStringLiteral("honeyYieldFirstPageProvider"),
    [](Ref& ref, const int& year) -> QFuture<std::shared_ptr<const HoneyYieldReportData>> {
        // The provider is keyed by the year. As long as the profile has no value, or holds a null
        // one, the units are passed as nullopt and the choice is left to the service.
        const auto profile = ref.watch(userProfileProvider);
        const std::optional<Units> units =
            profile.hasValue() && profile.value() ? std::optional(profile.value()->units) : std::nullopt;
        const auto scope = ref.watch(insightsScopePropertyIdProvider);
        return valueOrError(
            ref.watch(faceProvider<ApiaryAnalyticsApi>())->honeyYieldFirstPage(year, units, scope));
    },
    Lifetime::autoDispose);

} // namespace

// Anything below 0.1 reads as a plain "0" instead of "0.0" or a rounded "0.1"; 0.1 itself reads
// "0.1".
QString HoneyYieldReportScreen::totalText(double amount) {
    return amount < 0.1 ? QStringLiteral("0") : honeyOne(amount);
}

// No comparison without a prior year, or with one below a thousandth of a pound, where the
// division would give a meaningless or infinite percentage. addTotal relies on a returned text
// meaning that priorYearLb is set.
std::optional<QString> HoneyYieldReportScreen::versusText(const HoneyYieldReportData& report) {
    if (!report.priorYearLb || *report.priorYearLb < 0.001)
        return std::nullopt;
    // Worked out in pounds on both sides: 120 after 100 gives 0.2 and reads as plus 20, while 80
    // after 100 gives -0.2 and reads as minus 20. The prior amount itself is shown in its own
    // unit.
    const double r = (report.totalLb - *report.priorYearLb) / *report.priorYearLb;
    // The sign is passed on its own, with a true minus sign, so the number goes in without one.
    // This method is static and has no widget to take the language from.
    return honeyTexts(nullptr).honeyVersusYear(
        r >= 0 ? QStringLiteral("+") : QString(QChar(0x2212)),
        QString::number(std::lround(std::abs(r) * 100)), QString::number(report.year - 1),
        honeyOne(report.priorYearAmount.value_or(0)), report.priorYearUnitLabel.value_or(QString()));
}

// Falls back to the current container when none is given. That may be null as well, which is why
// the later uses of m_container check it.
HoneyYieldReportScreen::HoneyYieldReportScreen(ProviderContainer* container, QWidget* parent)
    : Page(honeyTexts(parent).reportsHoneyYield(), parent)
    , m_container(container ? container : ProviderContainer::current())
    , m_year(propertyNow().date().year())
    , m_later(new AfterFirstPaint(this)) {
    setObjectName(QStringLiteral("honeyYieldReportScreen"));
    m_pdf = new ReportPdfAction(this);
    addAction(m_pdf);
    m_states = makeReportStates(this, m_column, QMargins(spacing::l, spacing::m, spacing::l, spacing::xl),
                                spacing::m);
    m_stepper = new ReportYearStepper(m_year, m_year, m_column->parentWidget());
    connect(m_stepper, &ReportYearStepper::yearChanged, this, [this](int year) { setShownYear(year); });
    m_column->addWidget(m_stepper);
    m_column->addStretch(1);
    setBody(m_states);
    // Comes last because it uses m_states and m_pdf straight away, and the first answer measures
    // m_stepper.
    listenToYear();
}

HoneyYieldReportScreen::~HoneyYieldReportScreen() = default;

// Serves both the stepper's signal and callers from outside, so the stepper is set in either case.
// If the year is already the one shown, nothing is asked again.
void HoneyYieldReportScreen::setShownYear(int year) {
    m_stepper->setYear(year);
    if (year == m_year)
        return;
    m_year = year;
    listenToYear();
}

// The choice is kept even when nothing can be redrawn yet, and addLog reads it when it next builds
// the log.
void HoneyYieldReportScreen::setSort(HoneyHarvestSort sort) {
    m_sort = sort;
    // A first page has no log yet: the whole answer builds it in this order.
    if (m_report && !m_first)
        rebuild();
}

// Starts a year over. Both subscriptions are dropped first, so that an answer for the year just
// left does not land in the new one, and m_wholeAsked is lowered so that listenWhole can run once
// more.
void HoneyYieldReportScreen::listenToYear() {
    m_sub.reset();
    m_firstSub.reset();
    m_first.reset();
    m_wholeAsked = false;
    m_states->showLoading();
    // Takes the writer away while loading; otherwise the PDF action would still write the year
    // shown before.
    m_pdf->setWriter({}, {});
    // The whole answer is asked once a first page filled by the figures atop it is painted, or at
    // once when the page cannot be shown without it.
    if (m_container)
        m_firstSub = m_container->listen(
            honeyYieldFirstPageProvider(m_year),
            [this](const AsyncValue<std::shared_ptr<const HoneyYieldReportData>>& v) { showFirstPage(v); },
            true);
}

// Reached from several paths: after the first page's paint, or from the ways in which that page
// cannot be shown. The exchange raises the flag and returns its old value, so only the first call
// for a year subscribes.
void HoneyYieldReportScreen::listenWhole() {
    if (std::exchange(m_wholeAsked, true) || !m_container)
        return;
    m_sub = m_container->listen(
        honeyYieldReportProvider(m_year),
        [this](const AsyncValue<std::shared_ptr<const HoneyYieldReportData>>& v) { show(v); }, true);
}

void HoneyYieldReportScreen::showFirstPage(
    const AsyncValue<std::shared_ptr<const HoneyYieldReportData>>& value) {
    // Once the whole report has been asked for, later changes to the top figures are ignored;
    // drawing them would replace the full page with its top.
    if (m_wholeAsked || value.isLoading())
        return;
    // A page that is hidden or has no height yet cannot tell whether the top fills it, so the
    // first step is skipped.
    if (!value.hasValue() || !value.value() || !m_states->isVisible() || m_states->height() <= 0)
        return listenWhole(); // a failure is the whole answer's to say
    // Set before the body is started, as addTotal and addPerHive take their figures from it.
    m_report = value.value();
    QVBoxLayout* body = startBody();
    addTotal(body);
    addPerHive(body);
    // The work handed over here is for after the paint: it completes the first window of hive rows
    // and only then asks for the whole report, so neither delays the first figures.
    const bool shown = m_later->showFirstPage(topFillsPage(body), m_states, m_body, [this] {
        finishPerHive();
        listenWhole();
    });
    if (!shown) {
        // These are only the top figures. Left in place without m_first, they would look like a
        // whole report to setSort, which would then rebuild from them.
        m_report.reset();
        return listenWhole();
    }
    // From here on m_first says that the body holds the top alone. show() uses it to decide
    // whether that body can be kept.
    m_first = m_report;
}

// Handles answers for the whole report, the first one and later updates alike. An error replaces
// the page only when nothing is loading any more, and an answer without a value leaves the page as
// it stands.
void HoneyYieldReportScreen::show(const AsyncValue<std::shared_ptr<const HoneyYieldReportData>>& value) {
    if (value.hasError() && !value.isLoading()) {
        // The painted top is given up on an error, so the next good answer rebuilds the page
        // instead of adding to it.
        m_first.reset();
        m_pdf->setWriter({}, {});
        return m_states->showError(friendlyError(value.errorPtr()));
    }
    if (!value.hasValue() || !value.value())
        return;
    m_report = value.value();
    // The page painted from the first figures goes on when the answer gives the same ones.
    if (const auto first = std::exchange(m_first, nullptr); first && first->sameTopAs(*m_report)) {
        // The layout that showFirstPage filled. addRest puts the remaining sections under the
        // cards already in it, so the top is neither drawn twice nor seen to flicker.
        QVBoxLayout* body = m_bodyLayout;
        m_later->addAfterPaint(m_body, [this, body] { addRest(body); });
        // Its first paint is past: the next one lets the sections below in.
        m_body->update();
    } else {
        // Taken when there was no first page, when its figures differ from the full answer, and on
        // later updates, since the exchange above leaves m_first empty.
        rebuild();
    }
    m_states->showContent();
    // Without a container there is no service to write the PDF, and the writer stays as
    // listenToYear left it.
    std::shared_ptr<const ReportsApi> reports =
        m_container ? m_container->read(faceProvider<ReportsApi>()) : nullptr;
    if (reports) {
        const QString language = honeyTexts(this).localeName();
        // The writer holds its own share of the report and a copy of the language, not the page,
        // so it writes the report it was set for even after m_report has moved on.
        m_pdf->setWriter(
            [reports, report = m_report, language] { return reports->writeHoneyYieldPdf(*report, language); },
            honeyYieldPdfSubject(m_report->year, honeyTexts(this)));
    }
}

// Empties the page for a new set of cards. Pointers to the old cards and rows are dropped and the
// waiting work is cleared before the body is replaced, because that work holds the old layout and
// would add sections to it.
QVBoxLayout* HoneyYieldReportScreen::startBody() {
    m_logCard = nullptr;
    m_bars = nullptr;
    m_logRows.clear();
    m_logBuilt = 0;
    m_later->clear();
    m_bodyLayout = replaceReportBody(m_body, m_column, spacing::m, 1);
    return m_bodyLayout;
}

// Tells whether the cards so far reach the bottom of the view, so that what follows may wait. It
// works from size hints, because the cards have been added but not yet laid out.
bool HoneyYieldReportScreen::topFillsPage(QVBoxLayout* body) const {
    // The view is the state view's size: its scroll area is not laid out before the first answer.
    if (!m_states->isVisible() || m_states->height() <= 0)
        return false;
    // The width the cards will get: the view's, but no more than the column's limit, less the side
    // margins. In a view 1000 px wide the sum starts from 840, in one of 600 px from 600.
    const int width = std::min(m_states->width(), kHoneyColumnWidth) - 2 * spacing::l;
    // Follows the page from the top down: upper margin, stepper, gap, body. These are the margins
    // and the spacing the constructor gives to makeReportStates, so a change there has to be made
    // here as well.
    const int above =
        spacing::m + m_stepper->sizeHint().height() + spacing::m + body->totalHeightForWidth(width);
    return above >= m_states->height();
}

// The sections below the top, in the order they stand on the page. Both ways of filling the page
// end here, so a new section belongs in this list to show up in each.
void HoneyYieldReportScreen::addRest(QVBoxLayout* body) {
    addTrends(body);
    addColors(body);
    addFloral(body);
    addVarietalMix(body);
    addLog(body);
}

void HoneyYieldReportScreen::rebuild() {
    // The body is about to hold the full report, so the mark for a top-only page goes; with it
    // set, setSort would not redraw.
    m_first.reset();
    QVBoxLayout* body = startBody();
    addTotal(body);
    addPerHive(body);
    // A yard of many hives fills the first page with its yield by hive: the sections wholly below
    // the view are built once the page is painted, in their order.
    if (topFillsPage(body)) {
        // The layout is captured as a plain pointer. It holds because startBody clears the waiting
        // work before it replaces the body.
        m_later->addAfterPaint(m_body, [this, body] {
            finishPerHive();
            addRest(body);
        });
        return;
    }
    // The top leaves room in the view, or the view cannot be measured, so everything is built at
    // once.
    finishPerHive();
    addRest(body);
}

void HoneyYieldReportScreen::addTotal(QVBoxLayout* body) {
    const HoneyYieldReportData& r = *m_report;
    const auto& t = honeyTexts(this);
    const auto& s = activeColorScheme();
    auto* card = honeyCard(t.honeyTotalYield(), QString(), m_body);
    auto* total = typeLabel(totalText(r.totalAmount) + u' ' + r.unitLabel +
                                (r.approximate ? QStringLiteral("~") : QString()),
                            TypeRole::headlineSmall, s.primary, card);
    total->setObjectName(QStringLiteral("honeyTotal"));
    card->body()->addWidget(total);
    // There are three cases: a usable prior year gives the comparison, a missing one gives the
    // first-year line, and one that is there but below 0.001 lb gives no line, since neither text
    // would be true.
    if (const auto versus = versusText(r)) {
        // Compared in pounds, as the percentage is. priorYearLb can be read without a check
        // because versusText returns a text only when it is set.
        const bool rose = r.totalLb >= *r.priorYearLb;
        auto* line = honeyLabel(*versus, TypeRole::bodyMedium, rose ? s.primary : s.error, card);
        line->setObjectName(QStringLiteral("honeyVersus"));
        card->body()->addWidget(line);
    } else if (!r.priorYearLb) {
        auto* line = honeyLabel(t.honeyFirstYear(), TypeRole::bodyMedium, s.onSurfaceVariant, card);
        line->setObjectName(QStringLiteral("honeyVersus"));
        card->body()->addWidget(line);
    }
    if (r.yearsWithData > 0) {
        QString text = t.honeyLifetime() + QStringLiteral(": ") + honeyOne(r.lifetimeAmount) + u' ' +
                       r.lifetimeUnitLabel + (r.lifetimeApproximate ? QStringLiteral(" ~") : QString());
        // The average is added from two years on; with a single year it would only repeat the
        // lifetime figure.
        if (r.yearsWithData >= 2 && r.averagePerYear)
            text += QStringLiteral("   ·   ") + t.honeyAveragePerYear(r.yearsWithData) +
                    QStringLiteral(": ") + honeyOne(*r.averagePerYear) + u' ' + r.lifetimeUnitLabel;
        auto* line = honeyLabel(text, TypeRole::bodySmall, s.onSurfaceVariant, card);
        line->setObjectName(QStringLiteral("honeyLifetime"));
        card->body()->addWidget(line);
    }
    body->addWidget(card);
}

void HoneyYieldReportScreen::addPerHive(QVBoxLayout* body) {
    const HoneyYieldReportData& r = *m_report;
    if (r.perHive.empty())
        return;
    auto* card = honeyCard(honeyTexts(this).honeyByHive(), QString(), m_body);
    // Each bar is a few widgets: those below the view wait for the page's first paint. Rows to
    // fill the whole view, whatever stands above them.
    m_bars = HoneyBarList::perHive(r.perHive, card, 1);
    // The single row built above is there to be measured. A view 700 px high with a step of 50 px
    // gives 14 + 1 = 15 rows, the extra one for the row cut by the lower edge, and buildFirstRows
    // caps the number at its window. If the step is 0 or the view is hidden, the first window is
    // built in full.
    if (const int step = m_bars->rowStep(); step > 0 && m_states->isVisible())
        m_bars->buildFirstRows(m_states->height() / step + 1);
    else
        m_bars->finishFirstWindow();
    card->body()->addWidget(m_bars);
    body->addWidget(card);
}

// m_bars is null when the year has no hives to list. A repeated call adds nothing, because the
// list counts the rows it already has.
void HoneyYieldReportScreen::finishPerHive() {
    if (m_bars)
        m_bars->finishFirstWindow();
}

void HoneyYieldReportScreen::addTrends(QVBoxLayout* body) {
    const HoneyYieldReportData& r = *m_report;
    const auto& t = honeyTexts(this);
    // Makes one card per series and skips an empty one, so a year's report shows only the trends
    // it has data for. The lambda refers to locals and is used only within this method.
    const auto trend = [&](const QString& title, const std::vector<HoneySeriesPoint>& series,
                           const QString& unit, std::optional<double> threshold, const QString& legend) {
        if (series.empty())
            return;
        std::vector<HoneyTrendPoint> points;
        for (const HoneySeriesPoint& p : series)
            points.push_back({p.date, p.source, p.value});
        auto* card = honeyCard(title, t.honeyAllTime(), m_body);
        card->body()->addWidget(new HoneyTrendChart(std::move(points), unit, threshold, legend, card));
        body->addWidget(card);
    };
    // Bars per harvest rather than a trend line. A point without a hive name is labelled as the
    // apiary.
    if (!r.yieldPerFrameSeries.empty()) {
        std::vector<HoneyFramePoint> points;
        for (const HoneySeriesPoint& p : r.yieldPerFrameSeries)
            points.push_back({p.date, p.hiveName.isEmpty() ? t.honeyApiary() : p.hiveName, p.value});
        auto* card = honeyCard(t.honeyYieldPerFrame(), t.honeyYieldPerFrameSubtitle(), m_body);
        card->body()->addWidget(new HoneyFrameBars(std::move(points), t.honeyPerFrameUnit(), card));
        body->addWidget(card);
    }
    // Brix has no limit to draw, so the threshold and its legend stay empty.
    trend(t.honeyYieldBrix(), r.brixSeries, QStringLiteral("°Bx"), std::nullopt, QString());
    // The USDA's grade A moisture limit.
    trend(t.honeyYieldMoisture(), r.moistureSeries, QStringLiteral("%"), 18.6, t.honeyGradeALimit());
}

void HoneyYieldReportScreen::addColors(QVBoxLayout* body) {
    const HoneyYieldReportData& r = *m_report;
    if (r.colorCounts.empty())
        return;
    auto* card = honeyCard(honeyTexts(this).honeyColor(), QString(), m_body);
    card->body()->addWidget(new HoneyColorTally(r.colorCounts, card));
    body->addWidget(card);
}

// Unlike the list by hive, this one builds its first window straight away: it is part of addRest,
// which already waits for the paint when the top fills the view.
void HoneyYieldReportScreen::addFloral(QVBoxLayout* body) {
    const HoneyYieldReportData& r = *m_report;
    if (r.floralSources.empty())
        return;
    auto* card = honeyCard(honeyTexts(this).honeyByFloralSource(), QString::number(r.year), m_body);
    card->body()->addWidget(HoneyBarList::floral(r.floralSources, card));
    body->addWidget(card);
}

void HoneyYieldReportScreen::addVarietalMix(QVBoxLayout* body) {
    const HoneyYieldReportData& r = *m_report;
    // The years can be present and still hold no honey. At least one must be above a hundredth of
    // a pound, or the card would show year labels under empty columns.
    const bool any = std::any_of(r.varietalMix.begin(), r.varietalMix.end(),
                                 [](const VarietalYear& y) { return y.totalLb() > 0.01; });
    if (!any)
        return;
    auto* card = honeyCard(honeyTexts(this).honeyVarietalMix(), QString(), m_body);
    card->body()->addWidget(new HoneyVarietalMix(r.varietalMix, card));
    body->addWidget(card);
}

// The log's card is made even for a year without harvests, where it says so in a line of text. In
// that case m_logCard stays null and no rows or sort buttons are made.
void HoneyYieldReportScreen::addLog(QVBoxLayout* body) {
    const HoneyYieldReportData& r = *m_report;
    const auto& t = honeyTexts(this);
    const auto& s = activeColorScheme();
    auto* card = honeyCard(t.honeyHarvestLog(), QString::number(r.year), m_body);
    if (r.harvestRows.empty()) {
        auto* none = honeyLabel(t.honeyNoHarvests(QString::number(r.year)), TypeRole::bodyMedium,
                                s.onSurfaceVariant, card);
        none->setObjectName(QStringLiteral("honeyNoHarvests"));
        card->body()->addWidget(none);
        body->addWidget(card);
        return;
    }
    auto* sort = new SegmentedButton({{t.honeyNewestFirst(), {}, QStringLiteral("honeyNewestFirst")},
                                      {t.honeyMostYield(), {}, QStringLiteral("honeyMostYield")}},
                                     card);
    // Index 1 is the order by yield and 0 the one by date, as in the list of buttons above and in
    // the handler below. It is set before the signal is connected, so it cannot come back as a
    // choice.
    sort->setCurrent(m_sort == HoneyHarvestSort::amountDesc ? 1 : 0);
    connect(sort, &SegmentedButton::chosen, this, [this](int index) {
        // Rebuilt after the click: the chooser itself goes with the old body.
        const HoneyHarvestSort chosen =
            index == 1 ? HoneyHarvestSort::amountDesc : HoneyHarvestSort::dateDesc;
        // The page is the context of the queued call, so the call is dropped if the page is
        // destroyed before it runs.
        QMetaObject::invokeMethod(
            this, [this, chosen] { setSort(chosen); }, Qt::QueuedConnection);
    });
    card->body()->addWidget(sort, 0, Qt::AlignLeading);
    m_logCard = card;
    // Pointers into m_report's rows: they hold while the page keeps this report, and startBody
    // empties the list before another log is made.
    m_logRows = honeyHarvestOrder(r.harvestRows, m_sort);
    m_logBuilt = 0;
    // A year of two thousand harvests: the rows below the first window are built as the page
    // scrolls to them.
    if (buildLogRows(kFirstLogRows))
        new ScrollGrownRows(card, [this] { return buildLogRows(kLogWindowRows); });
    body->addWidget(card);
}

// Adds up to `count` rows and returns whether some are left, as the scroll window expects. With 95
// harvests and 80 rows built, a count of 40 stops at 95, adds 15 and returns false.
bool HoneyYieldReportScreen::buildLogRows(int count) {
    if (!m_logCard)
        return false;
    const std::size_t end = std::min(m_logRows.size(), m_logBuilt + std::size_t(count));
    for (; m_logBuilt < end; ++m_logBuilt)
        addLogRow(m_logCard, *m_logRows[m_logBuilt]);
    return m_logBuilt < m_logRows.size();
}

// The log may still be waiting for the first paint, when the count would read 0, so the waiting
// sections are built first.
int HoneyYieldReportScreen::logRowsBuilt() const {
    m_later->finish();
    return int(m_logBuilt);
}

// Builds one harvest as two or three lines: date and place, amount with details, and the floral
// source if there is one. The optional parts are left out when the harvest does not have them.
void HoneyYieldReportScreen::addLogRow(ReportSectionCard* card, const HarvestRow& row) {
    const auto& t = honeyTexts(this);
    const auto& s = activeColorScheme();
    const QString localeName = t.localeName();
    const HoneyHarvest& h = row.harvest;
    // Without the harvest form to open the row is plain text.
    auto* button = HomeTabPages::harvestEditPage() ? new HoneyLogRowButton(card) : nullptr;
    // From here on the row is built the same way on either kind of widget, with its labels as
    // children of `item`.
    QWidget* item = button ? button : new QWidget(card);
    item->setObjectName(QStringLiteral("honeyLogRow"));
    auto* line = new QHBoxLayout(item);
    line->setContentsMargins(0, spacing::xs, 0, spacing::xs);
    line->setSpacing(spacing::s);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    // The stretch gives the texts the full width and leaves the end of the line to the chevron
    // that makeHarvestOpener may add.
    line->addLayout(column, 1);
    column->addWidget(honeyLabel(
        DateFormats::formatIn(localeName, asPropertyTime(h.harvestedAt), DateFormats::Skeleton::yMMMd) +
            QStringLiteral(" · ") + (h.hiveId ? row.hiveName : t.honeyApiary()),
        TypeRole::bodySmall, s.onSurfaceVariant, item));
    auto* second = new QHBoxLayout();
    second->setSpacing(spacing::s);
    auto* amount =
        typeLabel(honeyOne(row.amount) + u' ' + row.unitLabel, TypeRole::titleSmall, s.primary, item);
    amount->setObjectName(QStringLiteral("honeyLogAmount"));
    second->addWidget(amount);
    QStringList details;
    if (h.framesPulled)
        details << (*h.framesPulled == 1 ? t.honeyOneFrame() : t.honeyFrames(int(*h.framesPulled)));
    if (h.brix)
        details << t.honeyBrixValue(honeyOne(*h.brix));
    if (!details.isEmpty())
        // On one line: beside the stretch a wrapping label takes only its narrowest width.
        second->addWidget(typeLabel(QStringLiteral("· ") + details.join(QStringLiteral(" · ")),
                                    TypeRole::bodySmall, s.onSurfaceVariant, item, true));
    if (h.color) {
        auto* swatch = new QLabel(item);
        swatch->setPixmap(honeySwatch(honeyGradeColor(*h.color), s.outline, 12));
        swatch->setToolTip(HoneyYieldLabels::gradeLabel(*h.color));
        second->addWidget(swatch);
    }
    // Keeps amount, details and swatch together at the start of the line.
    second->addStretch(1);
    column->addLayout(second);
    if (const auto source = HoneyYieldLabels::floralSourceLabel(h))
        column->addWidget(honeyLabel(*source, TypeRole::labelSmall, s.tertiary, item));
    // Has to come after the last label: it goes through the button's children to let clicks pass,
    // and a child added later would catch them itself.
    if (button)
        makeHarvestOpener(button, line, row);
    card->body()->addWidget(item);
}

// Turns a finished row into a button that opens its harvest. The layout must already hold the
// texts, because the chevron is appended behind them.
void HoneyYieldReportScreen::makeHarvestOpener(QPushButton* button, QHBoxLayout* line,
                                               const HarvestRow& row) {
    // The chevron points to where the line ends in the reading direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto* chevron = Icons::label(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 24,
                                 activeColorScheme().onSurfaceVariant, button);
    line->addWidget(chevron, 0, Qt::AlignVCenter);
    // The labels cover most of the button. With this attribute, clicks and hovering reach the
    // button beneath them; the loop runs after the chevron is made so that it is included.
    for (QWidget* child : button->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("listTile", true); // clear, with a hover layer: from the theme
    // The button has no text of its own, so a screen reader would have nothing to read out without
    // this name.
    button->setAccessibleName(row.hiveName + QStringLiteral(" · ") + honeyOne(row.amount) + u' ' +
                              row.unitLabel);
    // A push button's vertical policy is Fixed by default, which would hold the row to its size
    // hint. Preferred, with height for width, lets it grow when its lines wrap.
    QSizePolicy policy = button->sizePolicy();
    policy.setHeightForWidth(true);
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    button->setSizePolicy(policy);
    // The report follows the harvest tables, so a saved correction shows once the form closes.
    connect(button, &QPushButton::clicked, this, [this, harvest = row.harvest] {
        // The harvest is held as a copy, since the row belongs to a report that can be replaced
        // before the click. The form's factory is looked up again at the click, and nothing is
        // opened if it returns null.
        if (const auto& open = HomeTabPages::harvestEditPage())
            if (Page* form = open(harvest, m_container))
                HomeTabPages::pushFrom(this, form);
    });
}

QString HoneyYieldReportScreen::state() const {
    return m_states->state();
}

// Sections may still be waiting for the page's paint. This method and the two below build them
// first, so a section is not reported missing merely because it was put off.
ReportSectionCard* HoneyYieldReportScreen::section(const QString& title) const {
    m_later->finish();
    return findReportSection(m_body, title);
}

QStringList HoneyYieldReportScreen::sectionTitles() const {
    m_later->finish();
    return reportSectionTitles(m_body);
}

QStringList HoneyYieldReportScreen::texts(const QString& sectionTitle) const {
    m_later->finish();
    return reportSectionTexts(m_body, sectionTitle);
}

} // namespace vd
