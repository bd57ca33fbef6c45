/*
 * Shows the varroa report in two steps, so that a yard of many hives has its chips on screen
 * before the counts are read. A first answer gives the hives; if their chips fill the view they
 * are shown, and the whole answer is asked after that paint, otherwise it is asked at once. When
 * it arrives, show() either adds the lower sections under the chips already there or rebuilds the
 * page. Changing the range or a chip later rebuilds from the kept m_data without a new read.
 * Sections below the view wait in m_later, and the methods that look into sections finish that
 * queue first.
 */
#include "features/reports/varroa_analysis_screen.h"
#include "features/reports/after_first_paint.h"
#include "features/reports/scroll_grown_rows.h"
#include "features/reports/varroa_hive_chips_accessible.h"

#include "data/services/apiary/public/apiary_analytics_api.h"
#include "features/reports/apiary_report_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/answered.h"
#include "shared/bottom_sheet.h"
#include "shared/charts/apiary_chart_colors.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/insights_scope.h"
#include "shared/report_frame.h"
#include "shared/style_role.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vd {

namespace {

// The hives and their chips, asked before the whole answer so that they come first.
const FutureProvider<VarroaFirstPage> varroaFirstPageProvider(
    QStringLiteral("varroaFirstPageProvider"),
    [](Ref& ref) {
        const auto scope = ref.watch(insightsScopePropertyIdProvider);
        return valueOrError(ref.watch(faceProvider<ApiaryAnalyticsApi>())->varroaFirstPage(scope));
    },
    Lifetime::autoDispose);

// Upper limits for the rows of the effectiveness card and of the sheet opened from the timeline.
constexpr int kVarroaTreatmentRows = 20;
constexpr int kVarroaSheetRows = 10;
constexpr int kWinterChartHeight = 120;
// The report's column at its widest (makeReportStates).
constexpr int kVarroaColumnWidth = 840;

struct VarroaOutcomeStyle {
    QColor color;
    // The fraction marks the row's middle: 0.2 of 120 puts survived at 24 pixels from the top, 0.5
    // puts weakened at 60.
    double row; // fraction of the chart's height
    // A pointer to the text's method, called when the label is drawn, so the style itself holds no
    // translated text.
    QString (AppLocalizations::*label)() const;
};

// The one source of an outcome's colour, row and name for the chart, its tooltips and the legend,
// which keeps the three in agreement.
VarroaOutcomeStyle varroaOutcomeStyle(WinterOutcome outcome) {
    using T = AppLocalizations;
    const QColor color = winterOutcomeColor(outcome);
    switch (outcome) {
    case WinterOutcome::survived:
        return {color, 0.2, &T::varroaOutcomeSurvived};
    case WinterOutcome::weakened:
        return {color, 0.5, &T::varroaOutcomeWeakened};
    case WinterOutcome::died:
        return {color, 0.8, &T::varroaOutcomeDied};
    case WinterOutcome::unknown:
        break;
    }
    return {color, 0.95, &T::varroaOutcomeUnknown};
}

// The day shown is that of the computer's own time zone, written in the app's language.
QString varroaDate(const QDateTime& at) {
    return DateFormats::formatIn(AppLocalizations::ofOrTemplate().localeName(), at.toLocalTime(),
                                 DateFormats::Skeleton::yMMMd);
}

QLabel* varroaText(const QString& text, TypeRole role, const QColor& color, QWidget* parent) {
    auto* label = typeLabel(text, role, color, parent);
    label->setWordWrap(true);
    return label;
}

// A section card whose short title keeps to one line.
ReportSectionCard* varroaCard(const QString& title, const QString& caption, QWidget* parent) {
    auto* card = new ReportSectionCard(title, caption, parent);
    // The title label is looked up by its object name; if the card has none, it is left as it is.
    if (auto* label = card->findChild<QLabel*>(QStringLiteral("reportSectionTitle")))
        label->setWordWrap(false);
    return card;
}

// The windows are fixed spans back from now, not calendar years: 365 days × 86,400 s = 31,536,000
// s, and twice that for two years. No value means that nothing is cut off.
std::optional<QDateTime> varroaCutoff(VarroaTimeRange range) {
    const QDateTime now = Clock::now();
    switch (range) {
    case VarroaTimeRange::last12Months:
        return now.addSecs(-31'536'000);
    case VarroaTimeRange::last2Years:
        return now.addSecs(-63'072'000);
    case VarroaTimeRange::allTime:
        break;
    }
    return std::nullopt;
}

// Pre-winter counts against the winter's outcome: a row per outcome, a dot per colony.
class VarroaWinterChart : public QWidget {
public:
    // Every point must carry a pre-winter count, since the count is read without a check here, in
    // painting and in the tooltips. addWinterChart filters the others out beforehand.
    VarroaWinterChart(std::vector<WinterOutcomePoint> points, QWidget* parent)
        : QWidget(parent)
        , m_points(std::move(points)) {
        setObjectName(QStringLiteral("varroaWinterChart"));
        setFixedHeight(kWinterChartHeight);
        // Has to stay above the 80 pixels that dotLeft takes off for the labels, or larger counts
        // would move backwards.
        setMinimumWidth(160);
        for (const auto& p : m_points)
            m_largest = std::max(m_largest, *p.preWinterCount);
    }
    int largest() const { return m_largest; }

    // The dot's left edge, before mirroring.
    double dotLeft(int count, double width) const {
        // A divisor of 1 stands in when all counts are zero. At a width of 400 with a largest
        // count of 40, a count of 20 gives 0.5 × 320 − 8 = 152; the 8 is half a dot, so the dot's
        // middle marks the count.
        const double divisor = m_largest == 0 ? 1 : m_largest;
        return count / divisor * (width - 80) - 8;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& t = AppLocalizations::ofOrTemplate(this);
        const auto& s = activeColorScheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double w = width();
        p.setFont(typeFont(TypeRole::labelSmall));
        // The labels are drawn first, so a dot that reaches one lies on top of it.
        for (WinterOutcome o : {WinterOutcome::survived, WinterOutcome::weakened, WinterOutcome::died,
                                WinterOutcome::unknown}) {
            const VarroaOutcomeStyle style = varroaOutcomeStyle(o);
            // A band of 16 pixels around the row's middle, the same height and place as the dots
            // of that row.
            const QRectF box(0, style.row * kWinterChartHeight - 8, w, 16);
            p.setPen(s.onSurfaceVariant);
            p.drawText(box, (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, (t.*style.label)());
        }
        for (const auto& point : m_points) {
            const VarroaOutcomeStyle style = varroaOutcomeStyle(point.outcome);
            // A count of zero gives −8, which would cut the dot in half at the edge; it is held at
            // 0. Right to left, the edge is then mirrored with the dot's own width of 16 taken
            // off.
            double left = std::max(0.0, dotLeft(*point.preWinterCount, w));
            if (rtl)
                left = w - left - 16;
            p.setPen(Qt::NoPen);
            p.setBrush(style.color);
            p.drawEllipse(QRectF(left, style.row * kWinterChartHeight - 8, 16, 16));
        }
    }

    // The tooltip's text is set just before the base class shows it. The dot's rectangle is
    // computed as in paintEvent, so a change of the geometry has to be made in both; where dots
    // overlap, the first point in the list gives the text.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            const auto& t = AppLocalizations::ofOrTemplate(this);
            const QPoint at = static_cast<QHelpEvent*>(e)->pos();
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            for (const auto& point : m_points) {
                const VarroaOutcomeStyle style = varroaOutcomeStyle(point.outcome);
                double left = std::max(0.0, dotLeft(*point.preWinterCount, width()));
                if (rtl)
                    left = width() - left - 16;
                if (QRectF(left, style.row * kWinterChartHeight - 8, 16, 16).contains(at)) {
                    setToolTip(QStringLiteral("%1 · %2\n").arg(point.hiveName).arg(point.winterStartYear) +
                               t.varroaMites(*point.preWinterCount) + QStringLiteral(" → ") +
                               (t.*style.label)());
                    return QWidget::event(e);
                }
            }
            // Away from the dots the text is emptied, or the last dot's tooltip would appear over
            // blank space.
            setToolTip(QString());
        }
        return QWidget::event(e);
    }

private:
    std::vector<WinterOutcomePoint> m_points;
    int m_largest = 0;
};

} // namespace

VarroaAnalysisScreen::VarroaAnalysisScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate(parent).reportsVarroa(), parent)
    , m_ref(container)
    , m_later(new AfterFirstPaint(this)) {
    setObjectName(QStringLiteral("varroaAnalysisScreen"));
    m_states = makeReportStates(this, m_column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl),
                                spacing::l);
    m_column->addStretch(1);
    setBody(m_states);
    // Comes before the subscription, so that an answer delivered straight away is not covered by
    // the loading ring.
    m_states->showLoading();
    // The whole answer is asked once the first page is painted, or at once when it cannot be shown
    // without it.
    m_ref.listen(varroaFirstPageProvider, [this](const AsyncValue<VarroaFirstPage>& v) { showFirstPage(v); });
}

// Several paths of showFirstPage end here, and it can run for more than one answer; the flag keeps
// the subscription to one.
void VarroaAnalysisScreen::listenWhole() {
    if (std::exchange(m_listeningWhole, true))
        return;
    m_ref.listen(varroaAnalysisProvider, [this](const AsyncValue<VarroaAnalysisData>& v) { show(v); });
}

void VarroaAnalysisScreen::show(const AsyncValue<VarroaAnalysisData>& value) {
    // A page of chips stays while the rest is read.
    const auto whileLoading =
        m_firstTop ? ReportStateView::WhileLoading::keep : ReportStateView::WhileLoading::ring;
    // While the first page is up, a loading value leaves it standing; otherwise the ring is shown.
    m_states->showAnswer(value, whileLoading, [this](const VarroaAnalysisData& data) {
        m_data = data;
        // Taken after m_data is set, because these pointers lead into its hives and hold only
        // until the next answer replaces it.
        const std::vector<const Hive*> withData = withDataOf(*m_data);
        // The page shown from the hives alone goes on when the answer gives it the same chips.
        bool same = m_firstTop && m_firstPage && m_range == m_firstRange &&
                    (m_data->hasMiteData() || m_data->hasTreatments() || m_data->hasWinterData());
        if (same) {
            // The hives of the first page are filtered as they were when its chips were made, then
            // compared by id, name and order. Order counts because a hive's place picks its
            // colour: A, B, C against A, C, or against A, C, B, means a rebuild.
            std::vector<const Hive*> shown;
            for (const Hive& h : m_firstPage->hives)
                if (m_firstPage->withData.contains(h.id))
                    shown.push_back(&h);
            same = shown.size() == withData.size() &&
                   std::equal(shown.begin(), shown.end(), withData.begin(), [](const Hive* a, const Hive* b) {
                       return a->id == b->id && a->name == b->name;
                   });
        }
        // Taken out and cleared in one step, so a later answer finds no first page and rebuilds
        // instead of adding the lower sections a second time.
        const std::optional<VarroaTop> top = std::exchange(m_firstTop, std::nullopt);
        m_firstPage.reset();
        if (same) {
            // From here the selection counts as settled: the hives are the same, so a later answer
            // must not clear it.
            m_selectedByFirstPage = false;
            placeLower(*top, withData);
            // Its first paint is past: the next one lets the sections below in.
            m_body->update();
            return;
        }
        // A selection filled in by the first page covers that page's hives alone. Emptied, it is
        // filled again by rebuild() from the hives of the whole answer.
        if (std::exchange(m_selectedByFirstPage, false))
            m_selected.clear();
        rebuild();
    });
}

// Lays out chips and range buttons from the hives alone. Each way out before the content is shown
// asks for the whole answer, except when that is already here or this one is still loading.
void VarroaAnalysisScreen::showFirstPage(const AsyncValue<VarroaFirstPage>& value) {
    if (m_data || value.isLoading())
        return;
    if (!value.hasValue())
        return listenWhole(); // its failure is the whole answer's to say
    m_firstPage = value.value();
    m_firstTop.reset();
    // These pointers lead into m_firstPage, which has to be stored before they are taken.
    std::vector<const Hive*> withData;
    for (const Hive& h : m_firstPage->hives)
        if (m_firstPage->withData.contains(h.id))
            withData.push_back(&h);
    // Only a page that is chips to its foot can be shown without the counts.
    if (withData.size() < 2 || !m_states->isVisible())
        return listenWhole();
    // With nothing chosen yet, every hive with data starts selected; the flag records that this
    // was not the user's choice.
    if (m_selected.isEmpty()) {
        for (const Hive* h : withData)
            m_selected.insert(h->id);
        m_selectedByFirstPage = true;
    }
    // This already replaces the body. If the chips turn out not to fill the view, m_firstTop stays
    // empty and show() later builds the page anew.
    const VarroaTop top = addTop(startBody(), withData);
    if (!top.timelineBelow)
        return listenWhole();
    m_firstTop = top;
    // A range chosen before the whole answer is only stored, while the top built here carries the
    // old range's label; show() compares the two and rebuilds if they differ.
    m_firstRange = m_range;
    m_states->showContent();
    // Must follow startBody(), which empties the queue. The large read thus begins after the chips
    // are on screen.
    m_later->add([this] { listenWhole(); });
    m_later->watch(m_body);
}

// Searches the hives of the whole answer, so m_data must be set; an id that is not among them gets
// the text for an unknown hive.
QString VarroaAnalysisScreen::hiveName(const QString& hiveId) const {
    for (const Hive& h : m_data->hives)
        if (h.id == hiveId)
            return h.name;
    return AppLocalizations::ofOrTemplate(this).varroaUnknownHive();
}

std::vector<const Hive*> VarroaAnalysisScreen::withDataOf(const VarroaAnalysisData& d) const {
    // Seeded from the hives with counts or treatments, so a lone treated hive still has its table.
    std::vector<const Hive*> withData;
    // Looked up, not copied: a hive's counts are years of them.
    const auto any = [](const auto& byHive, const QString& id) {
        const auto it = byHive.constFind(id);
        return it != byHive.constEnd() && !it->empty();
    };
    // Keeps the order of the answer's hives. A hive's place in this list picks its colour for both
    // the chip and the timeline, so both have to use the same list.
    for (const Hive& h : d.hives)
        if (any(d.miteCountsByHive, h.id) || any(d.treatmentsByHive, h.id))
            withData.push_back(&h);
    return withData;
}

// Builds the whole page from m_data, which must be set; it serves a new answer as well as a change
// of range or selection.
void VarroaAnalysisScreen::rebuild() {
    const VarroaAnalysisData& d = *m_data;
    // The first page's layout goes away with the body replaced below, so it must not be continued.
    m_firstTop.reset();
    const std::vector<const Hive*> withData = withDataOf(d);
    // An empty selection means nothing was chosen yet, and every hive with data is taken.
    if (m_selected.isEmpty())
        for (const Hive* h : withData)
            m_selected.insert(h->id);

    QVBoxLayout* body = startBody();
    // With no counts, treatments or winters the page is the hint alone, without chips or range
    // buttons.
    if (!d.hasMiteData() && !d.hasTreatments() && !d.hasWinterData())
        return addEmptyState(body);
    placeLower(addTop(body, withData), withData);
}

// Lets go of whatever belongs to the old body before it is replaced, and hands back the layout of
// the new one.
QVBoxLayout* VarroaAnalysisScreen::startBody() {
    // The old card goes with its body; cleared, it makes buildGapRows stop instead of adding rows
    // to it.
    m_gapsCard = nullptr;
    m_gapsBuilt = 0;
    // Waiting builders hold the old body's layout and must not run once it is replaced.
    m_later->clear();
    // Read while the old chips still exist. The place is remembered only if they had the keyboard,
    // and −1 stands for no chip.
    VarroaHiveChips* oldChips = m_body ? m_body->findChild<VarroaHiveChips*>() : nullptr;
    m_keyboardChip = oldChips && oldChips->hasFocus() ? oldChips->current() : -1;
    return replaceReportBody(m_body, m_column, spacing::l);
}

// Adds the hive chips and the range buttons, then estimates which later sections start below the
// view. It needs no counts, so the first page and a full rebuild share it.
VarroaAnalysisScreen::VarroaTop VarroaAnalysisScreen::addTop(QVBoxLayout* body,
                                                             const std::vector<const Hive*>& withData) {
    const auto& t = AppLocalizations::ofOrTemplate(this);
    VarroaTop top;
    top.body = body;
    const int keyboardChip = m_keyboardChip;
    // With fewer than two hives there is nothing to choose between, and no row of chips is made.
    if (withData.size() >= 2) {
        // The palette repeats: one dot a colour, shared by its chips.
        QHash<QRgb, QIcon> dots;
        std::vector<VarroaHiveChips::Chip> chips;
        chips.reserve(withData.size());
        for (std::size_t i = 0; i < withData.size(); ++i) {
            const Hive* h = withData[i];
            // The colour follows the place in withData; addTimeline uses the same index for the
            // hive's line.
            const QColor color = apiaryHiveColor(static_cast<int>(i));
            auto dot = dots.constFind(color.rgba());
            if (dot == dots.constEnd()) {
                QPixmap disc(12, 12);
                disc.fill(Qt::transparent);
                QPainter p(&disc);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(color);
                p.drawEllipse(QRectF(0, 0, 12, 12));
                // Painting has to end before the pixmap is copied into the icon.
                p.end();
                dot = dots.insert(color.rgba(), QIcon(disc));
            }
            chips.push_back({h->id, h->name, *dot, m_selected.contains(h->id)});
        }
        auto* row = new VarroaHiveChips(std::move(chips), m_body);
        // The place is restored at once, the focus by a queued call. That call is tied to the row,
        // so it lapses if the row is deleted before its turn.
        row->setCurrent(keyboardChip);
        connect(row, &VarroaHiveChips::toggled, this, [this](const QString& id) { toggleHive(id); });
        body->addWidget(row);
        // A chip toggled from the keyboard keeps the keyboard on it in the row built anew.
        if (keyboardChip >= 0)
            QMetaObject::invokeMethod(
                row, [row] { row->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    }

    auto* ranges = new QWidget(m_body);
    new FlowLayout(ranges, spacing::s, spacing::s);
    ranges->layout()->setContentsMargins(0, 0, 0, 0);
    const std::pair<VarroaTimeRange, QString> rangeLabels[] = {
        {VarroaTimeRange::last12Months, t.varroaRangeLast12Months()},
        {VarroaTimeRange::last2Years, t.varroaRangeLast2Years()},
        {VarroaTimeRange::allTime, t.varroaRangeAllTime()}};
    QString rangeLabel;
    for (const auto& [range, label] : rangeLabels) {
        auto* chip = new QPushButton(label, ranges);
        chip->setObjectName(QStringLiteral("varroaRange_%1").arg(int(range)));
        setStyleRole(chip, StyleRole::chip);
        chip->setCheckable(true);
        chip->setChecked(range == m_range);
        chip->setCursor(Qt::PointingHandCursor);
        // A plain copy of the range for the handler, since a name from a structured binding cannot
        // be captured everywhere.
        const VarroaTimeRange chosen = range;
        // clicked comes from the user and not from setChecked, so marking the current range above
        // does not start a rebuild.
        connect(chip, &QPushButton::clicked, this, [this, chosen] { setRange(chosen); });
        ranges->layout()->addWidget(chip);
        if (range == m_range)
            rangeLabel = label;
    }
    body->addWidget(ranges);

    // A yard of many hives fills the first page with its chips: the sections wholly below the view
    // are built once the page is painted, in their order. The view is the state view's size: its
    // scroll area is not laid out before the first answer.
    int above = 0, viewHeight = 0;
    // Hidden, the page has no size to go by: the view height stays 0, both answers below are no,
    // and the sections are built at once.
    if (m_states->isVisible()) {
        viewHeight = m_states->height();
        // The width the rows will wrap at: the state view's, held to the column's widest, less the
        // margin on both sides. At 1000 it is 840 less the two margins.
        const int width = std::min(m_states->width(), kVarroaColumnWidth) - 2 * spacing::l;
        // The top margin, the range row and the space after it; the chips, where there are any,
        // add their wrapped height and one more space.
        above = spacing::l + ranges->heightForWidth(width) + spacing::l;
        if (VarroaHiveChips* chips = m_body->findChild<VarroaHiveChips*>())
            above += chips->heightForWidth(width) + spacing::l;
    }
    const bool timelineBelow = viewHeight > 0 && above >= viewHeight;
    // Assumes that the timeline takes its full height. In a view of 700, an upper part of 720
    // defers everything, while one of 500 builds the timeline now and defers the rest if the chart
    // is at least 200 high. Whatever defers the timeline also defers the rest, which keeps the
    // order.
    const bool restBelow = viewHeight > 0 && above + VarroaTimelineChart::kHeight >= viewHeight;
    top.rangeLabel = rangeLabel;
    top.timelineBelow = timelineBelow;
    top.restBelow = restBelow;
    return top;
}

// Adds the sections below the chips, at once or after the first paint as addTop estimated. m_data
// has to be set, and the body in `top` has to be the current one.
void VarroaAnalysisScreen::placeLower(const VarroaTop& top, const std::vector<const Hive*>& withData) {
    const VarroaAnalysisData& d = *m_data;
    QVBoxLayout* body = top.body;
    const QString rangeLabel = top.rangeLabel;
    const auto place = [this](bool later, std::function<void()> add) {
        if (later)
            m_later->add(std::move(add));
        else
            add();
    };
    // The hives and the label are captured by value, because the builder may run after this method
    // has returned.
    if (d.hasMiteData())
        place(top.timelineBelow, [this, body, withData, rangeLabel] {
            // The texts are looked up inside the builder, so it holds no reference to a local of
            // this method.
            const auto& texts = AppLocalizations::ofOrTemplate(this);
            auto* card = varroaCard(texts.varroaMitePressure(), rangeLabel, m_body);
            addTimeline(card->body(), withData);
            body->addWidget(card);
        });
    // One builder for the three remaining sections fixes their order: treatments, winters, overdue
    // hives.
    place(top.restBelow, [this, body] {
        addTreatments(body);
        if (m_data->hasWinterData())
            addWinterChart(body);
        if (m_data->hasGaps())
            addGaps(body);
    });
    // Nothing is watched when the page was built in one go.
    if (!m_later->empty())
        m_later->watch(m_body);
}

// An icon and three centred texts in place of the sections, with the title in the stronger colour.
void VarroaAnalysisScreen::addEmptyState(QVBoxLayout* body) {
    const auto& t = AppLocalizations::ofOrTemplate(this);
    const auto& s = activeColorScheme();
    auto* empty = new QWidget(m_body);
    empty->setObjectName(QStringLiteral("varroaEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->setSpacing(spacing::s);
    column->setContentsMargins(spacing::l, spacing::xl, spacing::l, spacing::xl);
    auto* icon = Icons::label(QStringLiteral("biotech"), 56, s.outline, empty);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    for (const auto& [text, role] : {std::pair{t.varroaEmptyTitle(), TypeRole::titleMedium},
                                     std::pair{t.varroaEmptyBody(), TypeRole::bodyMedium},
                                     std::pair{t.varroaEmptyHint(), TypeRole::bodySmall}}) {
        auto* label =
            varroaText(text, role, role == TypeRole::titleMedium ? s.onSurface : s.onSurfaceVariant, empty);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    body->addWidget(empty);
}

// Adds either the chart or a single message to the card, depending on whether a hive is selected
// and has counts in the range.
void VarroaAnalysisScreen::addTimeline(QVBoxLayout* card, const std::vector<const Hive*>& withData) {
    const VarroaAnalysisData& d = *m_data;
    const auto& t = AppLocalizations::ofOrTemplate(this);
    const auto& s = activeColorScheme();
    const auto message = [&](const QString& text) {
        auto* label = varroaText(text, TypeRole::bodyMedium, s.onSurfaceVariant, card->parentWidget());
        label->setObjectName(QStringLiteral("varroaTimelineMessage"));
        card->addWidget(label);
    };
    // Without a cutoff the smallest 64-bit value takes its place, so the comparisons below let
    // every date through.
    const std::optional<QDateTime> cutoffAt = varroaCutoff(m_range);
    // Compared as instants: a local time's comparison asks the zone each time.
    const qint64 cutoff = cutoffAt ? cutoffAt->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    std::vector<VarroaTimelineSeries> series;
    int largest = 0;
    bool anyCount = false;
    for (std::size_t i = 0; i < withData.size(); ++i) {
        // Skipped hives still use up their index, so colours do not shift: with A, B and C and B
        // deselected, C keeps the third colour, the same as on its chip.
        if (!m_selected.contains(withData[i]->id))
            continue;
        VarroaTimelineSeries one{apiaryHiveColor(static_cast<int>(i)), {}, {}};
        const auto counts = d.miteCountsByHive.constFind(withData[i]->id);
        const auto markers = d.treatmentsByHive.constFind(withData[i]->id);
        if (counts != d.miteCountsByHive.constEnd())
            for (const auto& c : *counts)
                if (c.date.toMSecsSinceEpoch() >= cutoff) {
                    one.counts.push_back(c);
                    largest = std::max(largest, c.count);
                    anyCount = true;
                }
        if (markers != d.treatmentsByHive.constEnd())
            for (const auto& m : *markers)
                if (m.date.toMSecsSinceEpoch() >= cutoff)
                    one.markers.push_back(m);
        // A selected hive is added even if nothing of it falls in the range. An empty list
        // therefore means that no listed hive is selected, which has a message of its own.
        series.push_back(std::move(one));
    }
    if (series.empty())
        return message(t.varroaSelectHive());
    // Treatments alone do not make a chart; at least one count has to lie in the range.
    if (!anyCount)
        return message(t.varroaNoCountsInWindow());
    // The scale goes at least one above the threshold, so the threshold stays below the top: with
    // a threshold of 9 and a largest count of 4 it ends at 10, with a largest count of 30 at 30.
    auto* chart = new VarroaTimelineChart(std::move(series), std::max(d.varroaThreshold + 1, largest),
                                          d.varroaThreshold, card->parentWidget());
    connect(chart, &VarroaTimelineChart::tapped, this, &VarroaAnalysisScreen::openTreatmentsSheet);
    card->addWidget(chart);
}

// The fraction is the share by which the count fell, so a positive one is written with a minus: 40
// to 10 is 0.75 and reads −75%, while 10 to 15 is −0.5 and reads +50%. No change reads +0%.
QString VarroaAnalysisScreen::deltaText(double fraction) {
    const long percent = std::lround(std::abs(fraction) * 100);
    return (fraction > 0 ? QString(QChar(0x2212)) : QStringLiteral("+")) + QString::number(percent) + u'%';
}

void VarroaAnalysisScreen::addTreatments(QVBoxLayout* body) {
    const VarroaAnalysisData& d = *m_data;
    const auto& t = AppLocalizations::ofOrTemplate(this);
    const auto& s = activeColorScheme();
    std::vector<const TreatmentEffectiveness*> rows;
    // Takes the first twenty treatments of selected hives in the answer's order. The chosen range
    // plays no part here; it limits the timeline only.
    for (const auto& e : d.effectiveness)
        if (m_selected.contains(e.marker.hiveId) && rows.size() < kVarroaTreatmentRows)
            rows.push_back(&e);
    // Without a row to show, the card is left out altogether.
    if (!d.hasTreatments() || rows.empty())
        return;
    auto* card = varroaCard(t.varroaTreatmentEffectiveness(), QString(), m_body);
    for (const TreatmentEffectiveness* e : rows) {
        auto* row = new QFrame(card);
        row->setObjectName(QStringLiteral("varroaTreatmentRow"));
        auto* column = new QVBoxLayout(row);
        column->setContentsMargins(0, spacing::xs, 0, spacing::xs);
        column->setSpacing(spacing::xs);
        auto* head = new QHBoxLayout();
        head->setSpacing(spacing::s);
        head->addWidget(Icons::label(QStringLiteral("medication"), 18, s.onSurfaceVariant, row));
        head->addWidget(varroaText(hiveName(e->marker.hiveId) + QStringLiteral(" · ") + e->marker.label,
                                   TypeRole::titleSmall, s.onSurface, row),
                        1);
        head->addWidget(typeLabel(varroaDate(e->marker.date), TypeRole::bodySmall, s.onSurfaceVariant, row));
        column->addLayout(head);
        // Three cases: no count after the treatment, one after but none before, and both. The
        // tests ask whether a count exists, so a counted zero is a result like any other.
        if (!e->after) {
            column->addWidget(varroaText(t.varroaNoFollowUp(), TypeRole::bodySmall, s.onSurfaceVariant, row));
        } else if (!e->before) {
            column->addWidget(varroaText(t.varroaAfterOnly(*e->after) + t.varroaNoPreCount(),
                                         TypeRole::bodySmall, s.onSurfaceVariant, row));
        } else {
            auto* counts = new QHBoxLayout();
            counts->setSpacing(spacing::s);
            counts->addWidget(typeLabel(t.varroaMites(*e->before), TypeRole::bodyMedium, s.onSurface, row));
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            counts->addWidget(
                Icons::label(rtl ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), 16,
                             s.onSurfaceVariant, row));
            // A lower count is shown in the primary colour; an equal or higher one takes the error
            // colour.
            counts->addWidget(typeLabel(t.varroaMites(*e->after), TypeRole::titleSmall,
                                        *e->after < *e->before ? s.primary : s.error, row));
            // A share of zero cannot be computed, so a treatment that started from no mites gets
            // its two counts without a badge.
            if (*e->before != 0) {
                // From 40 before to 10 after: (40 − 10) / 40 = 0.75. The conversion to double
                // keeps the division from dropping the fraction.
                const double f = double(*e->before - *e->after) / double(*e->before);
                auto* badge = typeLabel(deltaText(f), TypeRole::labelMedium, s.onSurface, row);
                badge->setObjectName(QStringLiteral("varroaDeltaBadge"));
                setChipRole(badge, f > 0 ? SurfaceRole::primaryContainer : SurfaceRole::errorContainer);
                counts->addWidget(badge);
            }
            counts->addStretch(1);
            column->addLayout(counts);
        }
        card->body()->addWidget(row);
    }
    body->addWidget(card);
}

void VarroaAnalysisScreen::addWinterChart(QVBoxLayout* body) {
    const auto& t = AppLocalizations::ofOrTemplate(this);
    const auto& s = activeColorScheme();
    auto* card = varroaCard(t.varroaWinterOutcome(), QString(), m_body);
    // Winters without a count beforehand have no place on the axis, and the chart reads the count
    // without checking for it.
    std::vector<WinterOutcomePoint> plotted;
    for (const auto& w : m_data->winterOutcomes)
        if (w.preWinterCount)
            plotted.push_back(w);
    // The card stays, with a message, because there are winters on record even though none can be
    // plotted.
    if (plotted.empty()) {
        card->body()->addWidget(
            varroaText(t.varroaNoWinterCounts(), TypeRole::bodyMedium, s.onSurfaceVariant, card));
        body->addWidget(card);
        return;
    }
    auto* chart = new VarroaWinterChart(std::move(plotted), card);
    card->body()->addWidget(chart);
    auto* axis = new QHBoxLayout();
    QFont small = typeFont(TypeRole::labelSmall);
    small.setPixelSize(9);
    auto* zero = typeLabel(t.varroaAxisZero(), TypeRole::labelSmall, s.onSurfaceVariant, card);
    // The right end of the axis is the chart's own largest count, which ties the label to the
    // scale of the dots.
    auto* most = typeLabel(t.varroaMites(chart->largest()), TypeRole::labelSmall, s.onSurfaceVariant, card);
    most->setObjectName(QStringLiteral("varroaWinterAxisEnd"));
    zero->setFont(small);
    most->setFont(small);
    axis->addWidget(zero);
    axis->addStretch(1);
    axis->addWidget(most);
    card->body()->addLayout(axis);
    auto* legend = new QWidget(card);
    new FlowLayout(legend, 12, spacing::xs);
    legend->layout()->setContentsMargins(0, 0, 0, 0);
    // The legend lists the four outcomes whether or not a dot of each is present, in the chart's
    // order from top to bottom.
    for (WinterOutcome o :
         {WinterOutcome::survived, WinterOutcome::weakened, WinterOutcome::died, WinterOutcome::unknown}) {
        const VarroaOutcomeStyle style = varroaOutcomeStyle(o);
        auto* item = new QWidget(legend);
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(spacing::xs);
        QPixmap dot(10, 10);
        dot.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is handed to the label.
            QPainter p(&dot);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(style.color);
            p.drawEllipse(QRectF(0, 0, 10, 10));
        }
        auto* swatch = new QLabel(item);
        swatch->setPixmap(dot);
        row->addWidget(swatch);
        row->addWidget(typeLabel((t.*style.label)(), TypeRole::bodySmall, s.onSurfaceVariant, item));
        legend->layout()->addWidget(item);
    }
    card->body()->addWidget(legend);
    auto* note = varroaText(t.varroaSmallSample(), TypeRole::bodySmall, s.onSurfaceVariant, card);
    // The Arabic face has no italic: slanted, its letters would not show.
    if (layoutDirection() == Qt::LeftToRight) {
        QFont italic = note->font();
        italic.setItalic(true);
        note->setFont(italic);
    }
    card->body()->addWidget(note);
    body->addWidget(card);
}

void VarroaAnalysisScreen::addGaps(QVBoxLayout* body) {
    const auto& t = AppLocalizations::ofOrTemplate(this);
    auto* card = varroaCard(t.varroaOverdue(), t.varroaOverdueSubtitle(m_data->staleDays), m_body);
    // Both fields have to be set before the first call of buildGapRows, which adds to this card
    // and counts from this number. Scrolling is watched only if that call leaves rows over.
    m_gapsCard = card;
    m_gapsBuilt = 0;
    // Two thousand overdue hives: the rows below the first window are built as the page scrolls
    // to them.
    if (buildGapRows(kFirstGapRows))
        new ScrollGrownRows(card, [this] { return buildGapRows(kGapWindowRows); });
    body->addWidget(card);
}

// Adds up to `count` further rows and tells whether more remain, which is what the scroll watcher
// asks after each window.
bool VarroaAnalysisScreen::buildGapRows(int count) {
    // No card, as after the body was replaced, reads as nothing left to build.
    if (!m_gapsCard || !m_data)
        return false;
    const auto& t = AppLocalizations::ofOrTemplate(this);
    const auto& s = activeColorScheme();
    const std::vector<InspectionGap>& gaps = m_data->inspectionGaps;
    // The end is held to the list: of 50 gaps with 40 built, asking for 20 more stops at 50 and
    // answers false.
    const std::size_t end = std::min(gaps.size(), m_gapsBuilt + std::size_t(count));
    // The loop counts in the member itself, so the next call goes on at the row after the last one
    // built.
    for (; m_gapsBuilt < end; ++m_gapsBuilt) {
        const InspectionGap& gap = gaps[m_gapsBuilt];
        auto* row = new QWidget(m_gapsCard);
        row->setObjectName(QStringLiteral("varroaGapRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, spacing::xs, 0, spacing::xs);
        line->setSpacing(spacing::s);
        line->addWidget(Icons::label(QStringLiteral("warning"), 20, s.error, row), 0, Qt::AlignTop);
        auto* text = new QVBoxLayout();
        text->setSpacing(0);
        text->addWidget(varroaText(gap.hiveName, TypeRole::titleSmall, s.onSurface, row));
        text->addWidget(varroaText(t.varroaLastInspection(varroaDate(gap.lastInspection), gap.daysSince),
                                   TypeRole::bodySmall, s.onSurfaceVariant, row));
        line->addLayout(text, 1);
        m_gapsCard->body()->addWidget(row);
    }
    return m_gapsBuilt < gaps.size();
}

// The waiting sections are built first; otherwise the number would be 0 while the card is still in
// the queue.
int VarroaAnalysisScreen::gapRowsBuilt() const {
    m_later->finish();
    return int(m_gapsBuilt);
}

// Opened by a tap on the timeline: the first ten treatments of the selected hives, in the answer's
// order and regardless of the range. Without a treatment nothing opens.
void VarroaAnalysisScreen::openTreatmentsSheet() {
    const auto& t = AppLocalizations::ofOrTemplate(this);
    const auto& s = activeColorScheme();
    std::vector<const TreatmentEffectiveness*> rows;
    for (const auto& e : m_data->effectiveness)
        if (m_selected.contains(e.marker.hiveId) && rows.size() < kVarroaSheetRows)
            rows.push_back(&e);
    if (rows.empty())
        return;
    // Made without a parent, then handed to the sheet that shows it.
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(spacing::l, spacing::s, spacing::l, spacing::l);
    column->setSpacing(spacing::s);
    column->addWidget(typeLabel(t.varroaTreatmentsSheet(), TypeRole::titleMedium, s.onSurface, content));
    for (const TreatmentEffectiveness* e : rows) {
        auto* line = new QHBoxLayout();
        line->setSpacing(spacing::s);
        line->addWidget(Icons::label(QStringLiteral("medication"), 18, s.onSurfaceVariant, content));
        line->addWidget(varroaText(varroaDate(e->marker.date) + QStringLiteral(" · ") + e->marker.label,
                                   TypeRole::bodyMedium, s.onSurface, content),
                        1);
        column->addLayout(line);
    }
    auto* sheet = new BottomSheet(content, this);
    sheet->setObjectName(QStringLiteral("varroaTreatmentsSheet"));
    // A closed sheet deletes itself; each tap makes a new one from the current selection.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

// Before the whole answer is here the range is only kept; show() notices that it differs from the
// first page's and rebuilds.
void VarroaAnalysisScreen::setRange(VarroaTimeRange range) {
    m_range = range;
    if (m_data)
        rebuild();
}

// Works before the whole answer too: the selection is changed and the chip follows, and the
// sections are rebuilt only when there is data for them.
void VarroaAnalysisScreen::toggleHive(const QString& hiveId) {
    if (m_selected.contains(hiveId)) {
        if (m_selected.size() > 1) // one hive always stays selected
            m_selected.remove(hiveId);
    } else {
        m_selected.insert(hiveId);
    }
    // The chip is set from the selection rather than from the click, so the last selected hive,
    // which cannot be removed, shows as checked again.
    if (VarroaHiveChips* chips = hiveChips())
        chips->setChecked(hiveId, m_selected.contains(hiveId));
    if (m_data)
        rebuild();
}

QString VarroaAnalysisScreen::state() const {
    return m_states->state();
}

// Finishing the queue first makes a section found even if it is below the view and not yet
// painted.
ReportSectionCard* VarroaAnalysisScreen::section(const QString& title) const {
    m_later->finish();
    return findReportSection(m_body, title);
}

QStringList VarroaAnalysisScreen::sectionTitles() const {
    m_later->finish();
    return reportSectionTitles(m_body);
}

QStringList VarroaAnalysisScreen::texts(const QString& sectionTitle) const {
    m_later->finish();
    return reportSectionTexts(m_body, sectionTitle);
}

// The queue can stay as it is here, since chips are built with the top of the page. The result is
// null before a body exists and with fewer than two hives.
VarroaHiveChips* VarroaAnalysisScreen::hiveChips() const {
    return m_body ? m_body->findChild<VarroaHiveChips*>() : nullptr;
}

// Null when the card holds a message instead of a chart, or when there is no mite section at all.
VarroaTimelineChart* VarroaAnalysisScreen::timeline() const {
    m_later->finish();
    return m_body ? m_body->findChild<VarroaTimelineChart*>() : nullptr;
}

} // namespace vd
