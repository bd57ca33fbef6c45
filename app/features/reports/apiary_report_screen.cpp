/*
 * Shows the apiary report as a column of cards, in two steps where that helps. The screen first
 * listens to a short answer with the readiness and the yards; if those fill the view they are
 * shown, and the whole report is asked once they are painted, otherwise it is asked at once. The
 * whole answer then either adds the lower cards under the ones already there, when the first
 * figures are the same, or rebuilds the body. The functions that add cards read m_data, so it has
 * to be set before they run, while m_wholeAsked and m_firstShown tell how far the sequence has
 * come.
 */
#include "features/reports/apiary_report_screen.h"
#include "features/reports/after_first_paint.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/reports/public/reports_api.h"
#include "features/reports/apiary_readiness_section.h"
#include "features/reports/apiary_report_providers.h"
#include "features/reports/painted_text_block.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/answered.h"
#include "shared/charts/month_strip_chart.h"
#include "shared/info/info_dot.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/report_frame.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/wrapped_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace vd {

namespace {

// A yard block is about this wide before the next column fits.
constexpr int kYardColumnWidth = 276;
// The report's column at its widest (makeReportStates).
constexpr int kApiaryColumnWidth = 840;

const AppLocalizations& reportTexts() {
    return AppLocalizations::ofOrTemplate();
}

QString oneDecimal(double v) {
    return QString::number(v, 'f', 1);
}

// Formats only, with no conversion: 1.5 becomes 1.50 and the inch mark.
QString inches(double v) {
    return QString::number(v, 'f', 2) + u'"';
}

// A wrapping line that shapes its text once however often the layout asks its height.
QLabel* mutedText(const QString& text, QWidget* parent, const char* name = nullptr) {
    auto* label =
        typeLabel(new WrappedLabel(parent), text, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

// One yard's figures, painted by the block itself (a page of yards would hold dozens of labels):
// boxed when the blocks stand side by side, plain one under the other.
class YardBlock : public PaintedTextBlock {
public:
    explicit YardBlock(QWidget* parent)
        : PaintedTextBlock(parent) {
        setObjectName(QStringLiteral("yardBlock"));
    }
    bool boxed() const { return m_boxed; }
    // The margins are checked besides the flag because a new block has m_boxed false but still its
    // layout's default margins, so the first setBoxed(false) must go on and clear them. The block
    // needs its layout before this is called.
    void setBoxed(bool boxed) {
        if (boxed == m_boxed && layout()->contentsMargins().left() == (boxed ? spacing::m : 0))
            return;
        m_boxed = boxed;
        const int pad = boxed ? spacing::m : 0;
        layout()->setContentsMargins(pad, pad, pad, pad);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (m_boxed) {
            // Saved and restored so that the outline's pen, brush and antialiasing do not carry
            // over to the texts painted after it.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(activeColorScheme().outlineVariant, 1));
            p.setBrush(Qt::NoBrush);
            // Half a pixel inwards puts the middle of the 1 px pen on the middle of the edge
            // pixels; on the bare rectangle half of the line would fall outside the widget.
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::medium, radius::medium);
            p.restore();
        }
        paintTexts(p);
    }

private:
    bool m_boxed = false;
};

// A large value over its small caption, in `column` (0 or 1) of the figures' `line` (0 or 1).
void addYardFigure(QGridLayout* figures, int line, int column, const QString& value, const QString& caption,
                   const QColor& color, PaintedTextBlock* block) {
    figures->addItem(block->addText(value, TypeRole::titleMedium, color, true), 3 * line, column);
    figures->addItem(
        block->addText(caption, TypeRole::labelSmall, activeColorScheme().onSurfaceVariant, true),
        3 * line + 1, column);
}

// Builds a YardBlock and returns it as a plain widget; ApiaryYardGrid casts it back, so the type
// made here must stay a YardBlock. The margins are left alone, as the grid sets them through
// setBoxed once it knows its columns.
QWidget* yardBlock(const YardRollup& yard, QWidget* parent) {
    const auto& t = reportTexts();
    const auto& s = activeColorScheme();
    auto* block = new YardBlock(parent);
    auto* column = new QVBoxLayout(block);
    column->setSpacing(spacing::s);
    auto* head = new QHBoxLayout;
    head->setSpacing(spacing::s);
    head->addItem(block->addText(yard.yardName, TypeRole::titleSmall, s.onSurface, true));
    head->setStretch(0, 1);
    head->addItem(block->addText(t.apiaryReportHiveCount(yard.hiveCount), TypeRole::bodySmall,
                                 s.onSurfaceVariant, true));
    column->addLayout(head);
    const QString honey =
        yard.honeyPerHive ? oneDecimal(*yard.honeyPerHive) + u' ' + yard.unitLabel : QStringLiteral("—");
    const QString survival = yard.survival.noHives || yard.survival.undetermined
                                 ? QStringLiteral("—")
                                 : t.apiaryReportOf(yard.survival.survived, yard.survival.total);
    // Two lines of two figures, halves of the width apart by m, the lines s apart.
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(spacing::m);
    figures->setVerticalSpacing(0);
    figures->setColumnStretch(0, 1);
    figures->setColumnStretch(1, 1);
    figures->setRowMinimumHeight(2, spacing::s);
    addYardFigure(figures, 0, 0, honey, t.apiaryReportHoneyPerHive(), s.onSurface, block);
    addYardFigure(figures, 0, 1, QString::number(yard.swarms), t.apiaryReportSwarms(), s.onSurface, block);
    // One hive over is enough for the error colour.
    addYardFigure(figures, 1, 0, t.apiaryReportOf(yard.overMite, yard.hiveCount), t.apiaryReportHighMites(),
                  yard.overMite > 0 ? s.error : s.onSurface, block);
    addYardFigure(figures, 1, 1, survival, t.apiaryReportWinterSurvival(), s.onSurface, block);
    column->addLayout(figures);
    // Says why the survival figure above is a dash; noHives decides the text when both flags are
    // set.
    if (yard.survival.noHives || yard.survival.undetermined)
        column->addItem(
            block->addText(yard.survival.noHives ? t.apiaryReportLogWinterFirst() : t.apiaryReportNoOutcome(),
                           TypeRole::bodySmall, s.onSurfaceVariant, false, true));
    // A screen reader reads the yard by its name, then its figures.
    block->describeBy(block->texts());
    return block;
}

} // namespace

// The policy has to announce height for width, or a parent layout would never call heightForWidth
// and would take the height of sizeHint, which is worked out for one fixed width.
ApiaryYardGrid::ApiaryYardGrid(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("yardGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Takes the block as a child, so it is deleted with the grid. It must be a YardBlock that already
// has its layout, because place() casts it and setBoxed reads the layout's margins. Nothing is
// moved here: updateGeometry only has the parent layout measure again, and the block gets its
// place in resizeEvent.
void ApiaryYardGrid::addBlock(QWidget* block) {
    block->setParent(this);
    m_blocks.push_back(block);
    updateGeometry();
}

// The last column has no gap after it, so one is added to the width before dividing. Two columns
// start where width + kGap reaches 552 and four where it reaches 1104; narrower grids keep one
// column and wider ones stay at four.
int ApiaryYardGrid::columnsFor(int width) {
    return std::clamp((width + kGap) / kYardColumnWidth, 1, 4);
}

// Measures and moves with the same arithmetic, so that the height promised to the parent layout is
// the height used. Without dividersAt it only returns the height and leaves the blocks untouched;
// with it, it also sets each block's look and geometry and appends the divider positions. It does
// not empty the vector first.
int ApiaryYardGrid::place(int width, std::vector<int>* dividersAt) const {
    const bool move = dividersAt != nullptr;
    const int columns = columnsFor(width);
    // Boxed once two columns fit.
    const bool boxed = columns > 1;
    // Before any height is taken, so that the blocks are measured with their final padding.
    if (move)
        for (QWidget* block : m_blocks)
            static_cast<YardBlock*>(block)->setBoxed(boxed);
    // A block's height at width w in the look this width calls for. While only measuring, the look
    // is not switched, since new margins would invalidate layouts in the middle of a layout's
    // question, so the top and bottom padding is corrected by number instead.
    const auto heightOf = [boxed](QWidget* block, int w) {
        int h = block->heightForWidth(w);
        // Negative when the block has no height for width.
        if (h < 0)
            h = block->sizeHint().height();
        // Measured with the padding it has now; the other look's is added or taken off.
        const bool now = static_cast<YardBlock*>(block)->boxed();
        return h + (boxed == now ? 0 : (boxed ? 2 : -2) * spacing::m);
    };
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int y = 0;
    if (columns == 1) {
        for (std::size_t i = 0; i < m_blocks.size(); ++i) {
            if (i > 0) {
                // 14 above the line, 1 for the line itself and 14 below it. After a first block
                // 100 high the line is at 114 and the second block starts at 129.
                y += 14;
                if (move)
                    dividersAt->push_back(y);
                y += 1 + 14;
            }
            const int h = heightOf(m_blocks[i], width);
            if (move)
                m_blocks[i]->setGeometry(0, y, width, h);
            y += h;
        }
        return y;
    }
    // Rounded down, so up to columns - 1 pixels stay free at the end side of the row.
    const int blockWidth = (width - (columns - 1) * kGap) / columns;
    for (std::size_t start = 0; start < m_blocks.size(); start += std::size_t(columns)) {
        int rowHeight = 0;
        const std::size_t end = std::min(m_blocks.size(), start + std::size_t(columns));
        // The row is as high as its tallest block and each block is stretched to it, so the boxes
        // of a row end on one line.
        for (std::size_t i = start; i < end; ++i)
            rowHeight = std::max(rowHeight, heightOf(m_blocks[i], blockWidth));
        for (std::size_t i = start; i < end && move; ++i) {
            const int slot = int(i - start);
            // setGeometry is not mirrored by Qt, so right to left is worked out here: slot 0 ends
            // at the right edge and each later slot stands a block and a gap further left.
            const int x = rtl ? width - (slot + 1) * blockWidth - slot * kGap : slot * (blockWidth + kGap);
            m_blocks[i]->setGeometry(x, y, blockWidth, rowHeight);
        }
        // No gap after the last row.
        y += rowHeight + (end < m_blocks.size() ? kGap : 0);
    }
    return y;
}

int ApiaryYardGrid::heightForWidth(int width) const {
    return place(width);
}

QSize ApiaryYardGrid::sizeHint() const {
    return {kYardColumnWidth, heightForWidth(kYardColumnWidth)};
}

// Zero lets the page become narrower than the hinted column; the height needed still comes from
// heightForWidth.
QSize ApiaryYardGrid::minimumSizeHint() const {
    return {0, 0};
}

// The one place where blocks are moved. The dividers are emptied first because place() appends to
// them, and the repaint is needed as they may have moved or gone with the new width.
void ApiaryYardGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_dividersAt.clear();
    place(event->size().width(), &m_dividersAt);
    update();
}

// There are no dividers with two columns or more, where the boxes part the yards, nor with a
// single block.
void ApiaryYardGrid::paintEvent(QPaintEvent*) {
    // The lines are painted rather than a widget each, as a page of yards has many.
    if (m_dividersAt.empty())
        return;
    QPainter p(this);
    for (const int y : m_dividersAt)
        p.fillRect(QRect(0, y, width(), 1), activeColorScheme().outlineVariant);
}

namespace {

// The readiness and the yards alone, asked before the whole report so that they come first.
const FutureProvider<std::shared_ptr<const ApiaryReportData>> apiaryReportFirstPageProvider(
    QStringLiteral("apiaryReportFirstPageProvider"),
    [](Ref& ref) {
        // Watched for its changes alone: while this provider is listened to, a new profile reads
        // the first page again.
        ref.watch(userProfileProvider);
        return valueOrError(ref.watch(faceProvider<ReportsApi>())->apiaryReportFirstPage());
    },
    Lifetime::autoDispose);

} // namespace

// The state view is built, set as the body and put on loading before the listener is added, so an
// answer finds m_states and m_column ready however early it comes.
ApiaryReportScreen::ApiaryReportScreen(ProviderContainer* container, QWidget* parent)
    : Page(AppLocalizations::ofOrTemplate(parent).reportsApiary(), parent)
    , m_ref(container)
    , m_later(new AfterFirstPaint(this)) {
    setObjectName(QStringLiteral("apiaryReportScreen"));
    m_states =
        makeReportStates(this, m_column, QMargins(spacing::l, spacing::l, spacing::l, spacing::xl), 20);
    m_column->addStretch(1);
    setBody(m_states);
    m_states->showLoading();
    // The whole answer is asked once a first page filled by the readiness and the yards is
    // painted, or at once when the page cannot be shown without it.
    m_ref.listen(apiaryReportFirstPageProvider,
                 [this](const AsyncValue<std::shared_ptr<const ApiaryReportData>>& v) { showFirstPage(v); });
}

// Called for each state of the short answer. A complete one is built as the whole report, with no
// second request, and this listener stays for later profile changes. Otherwise the top cards are
// built and shown if they fill the view, and in the remaining cases the whole answer is asked at
// once. Values that come after that request are ignored.
void ApiaryReportScreen::showFirstPage(const AsyncValue<std::shared_ptr<const ApiaryReportData>>& value) {
    if (m_wholeAsked || value.isLoading())
        return;
    // A view that is hidden or has no height gives nothing to compare the cards with.
    if (!value.hasValue() || !m_states->isVisible() || m_states->height() <= 0)
        return listenWhole(); // a failure is the whole answer's to say
    m_data = value.value();
    if (m_data->complete) {
        rebuild();
        return m_states->showContent();
    }
    QVBoxLayout* body = startBody();
    addTop(body);
    // The cards must be in the body by now, as fillsPage measures them. When the page is not
    // shown, m_data is dropped again and the whole answer fills it anew.
    if (!m_later->showFirstPage(fillsPage(body), m_states, m_body, [this] { listenWhole(); })) {
        m_data.reset();
        return listenWhole();
    }
    // show() reads *m_data when this is set, so it goes on only along the path that keeps m_data.
    m_firstShown = true;
}

// Reached from several branches of showFirstPage and from the callback after the paint. The first
// call does the work and later ones return, so the report is never listened to twice. The flag is
// set before the listeners change, so a short answer arriving meanwhile is ignored.
void ApiaryReportScreen::listenWhole() {
    if (std::exchange(m_wholeAsked, true))
        return;
    // The first page's read is done with: a profile change reads the whole report again, not it.
    m_ref.cancelAll();
    m_ref.listen(apiaryReportProvider, [this](const AsyncValue<ApiaryReportData>& v) { show(v); });
}

// Takes the whole answer. Over a shown first page, loading changes nothing and equal figures only
// add the lower cards, which spares the reader a rebuild of what is already on screen. Different
// figures, an error, or any later answer go through showAnswer.
void ApiaryReportScreen::show(const AsyncValue<ApiaryReportData>& value) {
    if (m_firstShown) {
        // The first page stays while the rest is read.
        if (value.isLoading() || (!value.hasValue() && !value.hasError()))
            return;
        // Cleared before the comparison, so that the next answer, say after a profile change,
        // rebuilds the page instead of adding the lower cards a second time.
        m_firstShown = false;
        // It goes on when the answer gives the same figures.
        if (value.hasValue() && value.value().sameFirstPageAs(*m_data)) {
            // Replaced before addRest, which reads the lower sections' data from it.
            m_data = std::make_shared<const ApiaryReportData>(value.value());
            return addRest(m_bodyLayout);
        }
    }
    m_states->showAnswer(value, ReportStateView::WhileLoading::ring, [this](const ApiaryReportData& data) {
        // A copy held by the screen, because rebuild may leave the lower cards until after the
        // paint and they are then built from m_data.
        m_data = std::make_shared<const ApiaryReportData>(data);
        rebuild();
    });
}

// Waiting work is cleared before the body is replaced, since a callback queued by rebuild holds a
// pointer to the old body's layout.
QVBoxLayout* ApiaryReportScreen::startBody() {
    m_later->clear();
    m_bodyLayout = replaceReportBody(m_body, m_column, 20);
    return m_bodyLayout;
}

// Adds the cards that both answers hold, reading m_data. A readiness without rows gets no card.
void ApiaryReportScreen::addTop(QVBoxLayout* body) {
    const ApiaryReportData& d = *m_data;
    if (!d.winterRows.empty()) {
        auto* winter =
            new ApiaryReadinessSection(d.winterRows, d.winterYards, d.units, m_winterExpanded, m_body);
        connect(winter, &ApiaryReadinessSection::expandedChanged, this,
                [this](bool on) { m_winterExpanded = on; });
        body->addWidget(winter);
    }
    if (!d.dearthRows.empty()) {
        auto* dearth =
            new ApiaryReadinessSection(d.dearthRows, d.dearthYards, d.units, m_dearthExpanded, m_body);
        connect(dearth, &ApiaryReadinessSection::expandedChanged, this,
                [this](bool on) { m_dearthExpanded = on; });
        body->addWidget(dearth);
    }
    // With fewer than two yards there is no card by yard.
    if (d.yardRows.size() >= 2)
        addYards(body);
    PaintedTextBlock::shareMeasures(m_body);
}

// Adds up what the cards will take at the width of the report's column and stops once the view is
// full. With a view 800 high and cards of 500 and 400, the sum is spacing::l + 520 after the first
// and spacing::l + 940 after the second, so the page is filled. The 20 for each card goes with the
// 20 startBody passes on; change them together.
bool ApiaryReportScreen::fillsPage(QVBoxLayout* body) const {
    // The page's view is the state view's size: its scroll area is not laid out before its
    // first answer.
    if (!m_states->isVisible())
        return false;
    const int viewHeight = m_states->height();
    const int width = std::min(m_states->width(), kApiaryColumnWidth) - 2 * spacing::l;
    int above = spacing::l;
    for (int i = 0; i < body->count() && above < viewHeight; ++i)
        if (QWidget* w = body->itemAt(i)->widget())
            above += (w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height()) + 20;
    // A view narrower than its two margins gives no usable width, so the heights summed for it do
    // not count.
    return width > 0 && above >= viewHeight;
}

// The calls give the order on the page. The body must be the layout of the current m_body, because
// card() makes its cards children of m_body but adds them to this layout.
void ApiaryReportScreen::addRest(QVBoxLayout* body) {
    addHoney(body);
    addForaging(body);
    addMoisture(body);
    addYears(body);
}

// Builds the page from m_data, which must be set. It starts from an empty body, so it may be
// called again for each new answer.
void ApiaryReportScreen::rebuild() {
    m_firstShown = false;
    QVBoxLayout* body = startBody();
    addTop(body);
    // When the readiness and the yards fill the first page, the sections below it are built once
    // the page is painted, in their order.
    if (!fillsPage(body))
        return addRest(body);
    // The pointer to the layout stays good while this waits, as startBody clears the queue before
    // it replaces the body.
    m_later->addAfterPaint(m_body, [this, body] { addRest(body); });
}

// The heading in capitals is also the key by which section() and texts() find the card, so they
// capitalise their argument the same way.
ReportSectionCard* ApiaryReportScreen::card(const QString& title, QVBoxLayout* body) {
    auto* card = new ReportSectionCard(title.toUpper(), QString(), m_body);
    ApiaryReadinessSection::keepTitleOnOneLine(card);
    body->addWidget(card);
    return card;
}

// Label and value share the width 4 to 5: a row 462 wide leaves 450 after the spacing, about 200
// and 250. Both wrap, so a long translation makes the row higher rather than wider. The name
// becomes the value label's object name.
void ApiaryReportScreen::addValueRow(QVBoxLayout* body, const QString& label, const QString& value,
                                     const char* name) {
    const auto& s = activeColorScheme();
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* left = typeLabel(label, TypeRole::bodyMedium, s.onSurfaceVariant, body->parentWidget());
    left->setWordWrap(true);
    row->addWidget(left, 4);
    auto* right = typeLabel(value, TypeRole::titleSmall, s.onSurface, body->parentWidget());
    right->setObjectName(QString::fromLatin1(name));
    right->setWordWrap(true);
    right->setAlignment(ApiaryReadinessSection::endAlignment() | Qt::AlignVCenter);
    row->addWidget(right, 5);
    body->addLayout(row);
}

void ApiaryReportScreen::addYards(QVBoxLayout* body) {
    const auto& t = reportTexts();
    auto* c = card(t.apiaryReportByYard(), body);
    c->addHeaderWidget(new InfoDot(t.apiaryReportByYard(), t.apiaryReportByYardInfo(), {}, c));
    // Filled before it joins the card's layout, so the first measure counts all yards.
    auto* grid = new ApiaryYardGrid(c);
    for (const YardRollup& y : m_data->yardRows)
        grid->addBlock(yardBlock(y, grid));
    c->body()->addWidget(grid);
}

// This year's honey carries a unit label of its own, while the lifetime and the average share the
// other one, so the two labels are not interchangeable.
void ApiaryReportScreen::addHoney(QVBoxLayout* body) {
    const ApiaryReportData& d = *m_data;
    const auto& t = reportTexts();
    auto* c = card(t.apiaryReportHoney(), body);
    addValueRow(c->body(), t.apiaryReportHoneyThisYear(),
                oneDecimal(d.honeyThisYear) + u' ' + d.thisYearUnitLabel, "honeyThisYear");
    addValueRow(c->body(), t.honeyLifetime(), oneDecimal(d.honeyLifetime) + u' ' + d.unitLabel,
                "honeyLifetime");
    // Without an average the row is left out rather than shown as a dash.
    if (d.averagePerYear)
        addValueRow(c->body(), t.honeyAveragePerYear(int(d.harvestYears)),
                    oneDecimal(*d.averagePerYear) + u' ' + d.unitLabel, "honeyAverage");
}

// The calendar months, 1 to 12, with at least one week at d1 or above. A week counts for the month
// of its date alone, and several weeks of a month give one entry: d1 on 3 May and 10 May with none
// on 7 June gives just 5. The comparison needs the levels declared from mild to severe.
QSet<int> ApiaryReportScreen::droughtMonths(const std::vector<DroughtWeek>& weeks) {
    QSet<int> out;
    for (const DroughtWeek& w : weeks)
        if (w.level >= DroughtLevel::d1)
            out.insert(w.date.date().month());
    return out;
}

// A missing number becomes a dash, each on its own. The drought hint is joined on without a
// separator, so any space before it has to be in the translated text.
QString ApiaryReportScreen::seasonCaption(const ForagingReadout& foraging, bool anyDrought) {
    const auto& t = reportTexts();
    const auto orDash = [](std::optional<int> v) { return v ? QString::number(*v) : QStringLiteral("—"); };
    return t.apiaryReportSeasonCaption(orDash(foraging.seasonDays), orDash(foraging.seasonNormal)) +
           (anyDrought ? t.apiaryReportDroughtHint() : QString());
}

void ApiaryReportScreen::addForaging(QVBoxLayout* body) {
    const ApiaryReportData& d = *m_data;
    const auto& t = reportTexts();
    auto* c = card(t.apiaryReportForaging(), body);
    c->addHeaderWidget(new InfoDot(t.apiaryReportForaging(), t.apiaryReportForagingInfo(), {}, c));
    // A missing readout and one with an empty strip are treated alike: the card keeps its heading
    // and info dot, and a line of text stands in for the chart.
    if (!d.foraging || d.foraging->strip.empty()) {
        c->body()->addWidget(mutedText(t.apiaryReportForagingUnavailable(), c, "foragingUnavailable"));
        return;
    }
    // One set marks the chart and decides on the caption's hint, so the two cannot disagree.
    const QSet<int> drought = droughtMonths(d.droughtWeeks);
    c->body()->addWidget(new MonthStripChart(d.foraging->strip, drought, 90, c));
    c->body()->addWidget(mutedText(seasonCaption(*d.foraging, !drought.isEmpty()), c, "foragingCaption"));
}

// The short label goes before the full one, except for none, which has the full one alone.
QString ApiaryReportScreen::droughtText(DroughtLevel level) {
    if (level == DroughtLevel::none)
        return DroughtLevelLabel::label(level);
    return DroughtLevelLabel::shortLabel(level) + QStringLiteral(", ") + DroughtLevelLabel::label(level);
}

// Without a measured amount the text is a dash, even when the normal is known. The space after the
// amount is there for the normal; when that is missing, trimming takes the space off again.
QString ApiaryReportScreen::rainText(const MoistureReadout& moisture) {
    if (!moisture.rainIn)
        return QStringLiteral("—");
    QString text = inches(*moisture.rainIn) + u' ';
    if (moisture.normalIn)
        text += reportTexts().apiaryReportRainNormal(inches(*moisture.normalIn));
    return text.trimmed();
}

void ApiaryReportScreen::addMoisture(QVBoxLayout* body) {
    const ApiaryReportData& d = *m_data;
    const auto& t = reportTexts();
    auto* c = card(t.apiaryReportMoisture(), body);
    // Returns before the info dot is added, so this card shows no sources when there is no
    // reading.
    if (!d.moisture) {
        c->body()->addWidget(mutedText(t.apiaryReportMoistureUnavailable(), c, "moistureUnavailable"));
        return;
    }
    c->addHeaderWidget(new InfoDot(
        t.apiaryReportMoisture(), t.apiaryReportMoistureInfo(),
        {{t.apiaryReportSourcePaper(), std::nullopt}, {t.apiaryReportSourceUsdm(), std::nullopt}}, c));
    addValueRow(c->body(), t.apiaryReportDroughtCategory(), droughtText(d.moisture->drought),
                "droughtCategory");
    addValueRow(c->body(), t.apiaryReportRainTwoWeeks(), rainText(*d.moisture), "rainTwoWeeks");
}

// Years without figures are dropped, and when none is left the card is not made at all, unlike
// foraging and moisture, which say that they have no data. The kept rows are pointers into m_data,
// which must not be replaced while the table is built.
void ApiaryReportScreen::addYears(QVBoxLayout* body) {
    std::vector<const ApiaryYoyRow*> rows;
    for (const ApiaryYoyRow& r : m_data->yearRows)
        if (!r.isEmptyRow())
            rows.push_back(&r);
    if (rows.empty())
        return;
    const auto& t = reportTexts();
    const auto& s = activeColorScheme();
    auto* c = card(t.apiaryReportYearOverYear(), body);
    auto* table = new QWidget(c);
    table->setObjectName(QStringLiteral("yearTable"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(spacing::s);
    grid->setVerticalSpacing(spacing::s);
    // The year gets 2 parts of 11, the other columns 3 each.
    const int stretch[] = {2, 3, 3, 3};
    const QString headers[] = {t.apiaryReportYearHeader(), t.apiaryReportFlyableHeader(),
                               t.apiaryReportHoneyHeader(), t.apiaryReportSwarmsHeader()};
    for (int i = 0; i < 4; ++i) {
        grid->setColumnStretch(i, stretch[i]);
        auto* head = typeLabel(headers[i], TypeRole::labelSmall, s.onSurfaceVariant, table);
        head->setWordWrap(true);
        grid->addWidget(head, 0, i);
    }
    bool anyToDate = false;
    const QString localeName = t.localeName();
    // Row 0 holds the headers.
    int line = 1;
    for (const ApiaryYoyRow* r : rows) {
        // The same condition that puts the asterisk in the cell below, so the footnote appears
        // exactly when a row has one. A count to date without a number shows a dash and asks for
        // no footnote.
        anyToDate = anyToDate || (r->flyableDays && r->flyableToDate);
        // A day of several swarms is listed once with their number: a whole apiary can swarm on
        // one day, and a date for each swarm would run far below the row.
        QStringList swarms;
        QString day;
        int onDay = 0;
        // Writes out the run of equal days counted so far; with onDay still 0 there is none yet,
        // so the first event adds nothing.
        const auto listDay = [&] {
            if (onDay > 0)
                swarms << (onDay > 1 ? day + QStringLiteral(" ×") + QString::number(onDay) : day);
        };
        // Only neighbours are compared, so the events must come in date order. In English, swarms
        // on May 3, May 3 and May 10 give "May 3 ×2, May 10".
        for (const SwarmEvent& e : r->swarmEvents) {
            const QString text = DateFormats::formatIn(localeName, asPropertyTime(e.date.toLocalTime()),
                                                       DateFormats::Skeleton::MMMd);
            if (onDay > 0 && text == day) {
                ++onDay;
                continue;
            }
            listDay();
            day = text;
            onDay = 1;
        }
        // The last run has no later day to close it; without this call the year's last swarm day
        // would be missing.
        listDay();
        const QString cells[] = {QString::number(r->year),
                                 r->flyableDays ? QString::number(*r->flyableDays) +
                                                      (r->flyableToDate ? QStringLiteral("*") : QString())
                                                : QStringLiteral("—"),
                                 r->honeyTotal
                                     ? oneDecimal(*r->honeyTotal) + u' ' + r->unitLabel.value_or(QString())
                                     : QStringLiteral("—"),
                                 swarms.isEmpty() ? QStringLiteral("—") : swarms.join(QStringLiteral(", "))};
        for (int i = 0; i < 4; ++i) {
            // Swarm dates take the tertiary colour; a dash in that column stays plain.
            auto* cell = typeLabel(cells[i], TypeRole::bodyMedium,
                                   i == 3 && !swarms.isEmpty() ? s.tertiary : s.onSurface, table);
            cell->setWordWrap(true);
            // Numbered by column only, so the cells of a column share one name over all rows.
            cell->setObjectName(QStringLiteral("yearCell_%1").arg(i));
            grid->addWidget(cell, line, i);
        }
        ++line;
    }
    c->body()->addWidget(table);
    if (anyToDate)
        c->body()->addWidget(mutedText(t.apiaryReportToDate(), c, "yearToDate"));
}

QString ApiaryReportScreen::state() const {
    return m_states->state();
}

QString ApiaryReportScreen::errorText() const {
    return m_states->errorText();
}

// Lower cards may still be waiting for the paint; they are finished first, or the search would
// miss them. The two functions below do the same.
ReportSectionCard* ApiaryReportScreen::section(const QString& title) const {
    m_later->finish();
    return findReportSection(m_body, title.toUpper());
}

QStringList ApiaryReportScreen::sectionTitles() const {
    m_later->finish();
    return reportSectionTitles(m_body);
}

// An empty title stands for the whole body. The painted texts of the yard blocks follow after all
// the label texts, so the list is not in the order of the page, and a title that matches no card
// adds none of them.
QStringList ApiaryReportScreen::texts(const QString& sectionTitle) const {
    m_later->finish();
    const QString title = sectionTitle.isEmpty() ? sectionTitle : sectionTitle.toUpper();
    QStringList out = reportSectionTexts(m_body, title);
    // The yards' blocks paint their texts rather than hold labels.
    if (QWidget* root = title.isEmpty() ? m_body : findReportSection(m_body, title))
        for (const PaintedTextBlock* block : root->findChildren<PaintedTextBlock*>())
            out << block->texts();
    return out;
}

} // namespace vd
