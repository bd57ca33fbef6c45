/*
 * Builds the honey report's charts as Qt widgets: rows of horizontal bars, bars per harvest,
 * stacked columns per year, and a tally of colour swatches. Data is handed over once, in a
 * constructor, which also fixes the scale; scaleOr1 keeps that scale above zero, so the later
 * divisions need no check. In the three clickable charts a click ends in toggle(), which sets or
 * clears one optional selection and then changes the read-out label, with a repaint where the bars
 * are painted by a nested Plot. The bar list makes its widgets in windows, so it may hold more
 * entries than rows, and m_details.size() tells how many rows stand.
 */
#include "features/reports/honey_yield_charts.h"
#include "features/reports/chart_plot_area.h"
#include "features/reports/scroll_grown_rows.h"

#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/flow_layout.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace vd {

namespace {

const AppLocalizations& chartTexts() {
    return AppLocalizations::ofOrTemplate();
}

// Fixed notation with one decimal, and with a point whatever the language: 12.345 gives "12.3".
QString chartOne(double v) {
    return QString::number(v, 'f', 1);
}

// A scale below a thousandth of a pound reads as one pound, so nothing divides by zero.
double scaleOr1(double scale) {
    // A negative scale falls under the same test and becomes 1 too.
    return scale < 0.001 ? 1 : scale;
}

// The pattern is fixed, so 7 March 2024 gives "3/7/24" in any language, and an invalid date gives
// an empty string. HoneyFrameBars compares these strings to tell whether two harvests fall on one
// day.
QString shortDate(const QDateTime& at) {
    return at.date().toString(QStringLiteral("M/d/yy"));
}

QLabel* chartHint(QWidget* parent) {
    auto* hint = typeLabel(chartTexts().honeyTapBar(), TypeRole::bodySmall,
                           activeColorScheme().onSurfaceVariant, parent);
    hint->setObjectName(QStringLiteral("honeyChartHint"));
    return hint;
}

// Starts without text and leaves its visibility to the caller: a bar list shows the one under the
// selected row, and HoneyFrameBars hides its single one until a bar is chosen.
QLabel* chartReadout(QWidget* parent) {
    auto* line = typeLabel(QString(), TypeRole::labelMedium, activeColorScheme().primary, parent);
    line->setObjectName(QStringLiteral("honeyChartReadout"));
    line->setWordWrap(true);
    return line;
}

// One bar row: the head line over an 8 px bar; a click anywhere on it toggles it.
class HoneyBarRow : public QWidget {
public:
    // The texts are copied into labels here, so the entry's amount must be filled in before the
    // row is made. The fraction is clamped to 0..1: an entry heavier than the scale fills the
    // track and a negative one leaves it empty.
    HoneyBarRow(const HoneyBarEntry& entry, double fraction, std::function<void()> clicked, QWidget* parent)
        : QWidget(parent)
        , m_fraction(std::clamp(fraction, 0.0, 1.0))
        , m_fill(entry.fill)
        , m_clicked(std::move(clicked)) {
        setObjectName(QStringLiteral("honeyBarRow"));
        setCursor(Qt::PointingHandCursor);
        const auto& s = activeColorScheme();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto* head = new QHBoxLayout;
        head->setSpacing(spacing::s);
        auto* label = typeLabel(entry.label, TypeRole::bodyMedium, s.onSurface, this, true);
        label->setObjectName(QStringLiteral("honeyBarLabel"));
        label->setMinimumWidth(40);
        // The label takes the spare width, which keeps the badge and the amount together at the
        // far end of the line.
        head->addWidget(label, 1);
        if (entry.verified) {
            auto* badge = Icons::label(QStringLiteral("verified"), 15, s.primary, this);
            badge->setObjectName(QStringLiteral("honeyBarVerified"));
            head->addWidget(badge);
        }
        auto* amount = typeLabel(entry.amount, TypeRole::labelLarge, s.onSurface, this, true);
        amount->setObjectName(QStringLiteral("honeyBarAmount"));
        head->addWidget(amount);
        column->addLayout(head);
        // Keeps room under the head line for the bar, which is no widget but is painted along the
        // bottom edge by paintEvent. Without this spacing the bar would be drawn behind the text.
        column->addSpacing(8);
    }

protected:
    // Draws the full-width track first and the filled part over it. A fraction of 0.25 in a row
    // 200 px wide fills 50 px.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Measured up from the bottom edge, so the bar keeps its place if the row is given more
        // height than it asked for.
        const QRectF track(0, height() - 8, width(), 8);
        p.setBrush(activeColorScheme().surfaceContainerHighest);
        p.drawRoundedRect(track, 4, 4);
        const double w = m_fraction * width();
        // A zero amount shows the bare track.
        if (w <= 0)
            return;
        // Painting is not mirrored by the layout direction, so the fill is moved by hand: 50 px of
        // 200 start at x = 150 when reading right to left.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        p.setBrush(m_fill);
        p.drawRoundedRect(QRectF(rtl ? width() - w : 0, track.top(), w, 8), 4, 4);
    }
    // Only a left button let go inside the row counts, so a press can be called off by dragging
    // away from it.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_clicked();
    }

private:
    double m_fraction;
    QColor m_fill;
    // Called without a check, so the constructor must be given a callable.
    std::function<void()> m_clicked;
};

} // namespace

// For entries that already carry their amount and read-out: passes an empty completion on, and by
// the default of rowsNow the whole first window is built at once.
HoneyBarList::HoneyBarList(std::vector<HoneyBarEntry> entries, double scaleLb, QWidget* parent)
    : HoneyBarList(std::move(entries), scaleLb, {}, parent) {}

// The entries stay in m_entries in the order given, and their index there is what rows, read-outs,
// the completion and the selection share. Reordering them later would break that link.
HoneyBarList::HoneyBarList(std::vector<HoneyBarEntry> entries, double scaleLb, Completion complete,
                           QWidget* parent, int rowsNow)
    : QWidget(parent)
    , m_entries(std::move(entries))
    , m_complete(std::move(complete))
    , m_scale(scaleOr1(scaleLb)) {
    setObjectName(QStringLiteral("honeyBarList"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(spacing::s);
    // This spacing and the hint stay the last two items of the column. buildRows inserts in front
    // of them by counting two back from the end, so anything added after them must change that
    // count too.
    m_column->addSpacing(2);
    m_column->addWidget(chartHint(this));
    // A yard of two thousand hives: the rows below the first window are built as the page
    // scrolls to them.
    buildFirstRows(rowsNow);
}

// `rows` is a total, not an addition: with 10 rows standing, a call for 25 builds 15 more, and a
// call for 4 builds none. The total is capped at kFirstRows. Once m_window exists the first window
// is complete and the call does nothing.
void HoneyBarList::buildFirstRows(int rows) {
    if (m_window)
        return;
    const int upTo = std::min(rows, kFirstRows);
    // The rows are built first, then the result decides on the window: it is attached only when
    // the full first window stands and entries are left over. A list of 40 entries or fewer
    // therefore gets no m_window.
    if (buildRows(upTo - builtRows()) && upTo == kFirstRows)
        m_window = new ScrollGrownRows(this, [this] { return buildRows(kWindowRows); });
}

// Needs one row to measure, so a caller who wants to size the first window builds a row first, as
// the report's page does. The hidden read-out is not counted.
int HoneyBarList::rowStep() const {
    if (m_details.empty())
        return 0;
    // The row stands just before its read-out.
    const QLayoutItem* row = m_column->itemAt(m_column->indexOf(m_details.front()) - 1);
    // Taken from the size hint, not the geometry, so it can be read before the list has been laid
    // out.
    return row ? row->sizeHint().height() + m_column->spacing() : 0;
}

// Appends up to `count` rows and returns whether entries are still left, which is what the scroll
// window goes by. With 100 entries and 40 rows standing, a count of 40 stops at 80 and returns
// true; the next call stops at 100 and returns false.
bool HoneyBarList::buildRows(int count) {
    // A negative count, from buildFirstRows asking for fewer rows than stand, wraps in the
    // unsigned sum to that smaller total: 10 built and a count of -6 give 4, so the loop below
    // does not run.
    const std::size_t end = std::min(m_entries.size(), m_details.size() + std::size_t(count));
    // Before the spacing and the hint.
    int at = m_column->count() - 2;
    // Each entry adds two items to the column, the row and then its read-out, so `at` moves by two
    // per turn and the rows keep the order of the entries.
    for (std::size_t i = m_details.size(); i < end; ++i) {
        const int index = int(i);
        // Must come before the row is made: HoneyBarRow copies the amount in its constructor, and
        // the read-out below takes the detail.
        if (m_complete)
            m_complete(i, m_entries[i]);
        m_column->insertWidget(
            at++, new HoneyBarRow(
                      m_entries[i], m_entries[i].lb / m_scale, [this, index] { toggle(index); }, this));
        // Run once and then cleared: from here on the stored text is the answer, and whatever the
        // function had captured is let go.
        if (m_entries[i].detailOf) {
            m_entries[i].detail = m_entries[i].detailOf();
            m_entries[i].detailOf = nullptr;
        }
        auto* detail = chartReadout(this);
        detail->setText(m_entries[i].detail);
        // toggle() accepts an entry whose row does not stand yet; when that row is built here, it
        // comes up with its read-out already open.
        detail->setVisible(m_selected == index);
        m_column->insertWidget(at++, detail);
        // Pushed last and once per entry, so m_details[i] belongs to m_entries[i] and the size
        // marks where the next call starts.
        m_details.push_back(detail);
    }
    return m_details.size() < m_entries.size();
}

// Gives the read-out of an entry whether or not its row stands. For one not built yet, say entry
// 75 with 40 rows up, the completion fills in a copy, since this method is const and the entry
// itself is completed when its row is built.
QString HoneyBarList::detailAt(std::size_t index) const {
    const HoneyBarEntry& entry = m_entries[index];
    if (m_complete && index >= m_details.size()) {
        HoneyBarEntry completed = entry;
        m_complete(index, completed);
        return completed.detail;
    }
    // A built row has its detailOf cleared, so it falls through to the stored text.
    return entry.detailOf ? entry.detailOf() : entry.detail;
}

int HoneyBarList::builtRows() const {
    return int(m_details.size());
}

// False as well when there is no window to grow: either the first one is not finished yet or it
// held the entire list.
bool HoneyBarList::growNow() {
    return m_window && m_window->growNow();
}

// Makes two vectors that run in step: `entries` with what a bar needs at once, and `shown` with
// the figures for the texts. The completion joins them by index when a row is built or read out,
// so both must be filled in the same order.
HoneyBarList* HoneyBarList::perHive(const std::vector<HiveYieldSummary>& hives, QWidget* parent,
                                    int rowsNow) {
    const auto& t = chartTexts();
    const auto& s = activeColorScheme();
    // A yard of two thousand hives: each amount and read-out is put together once its row is built.
    struct Shown {
        // Copies of the fields the texts need: the completion runs long after this call, when the
        // caller's `hives` may be gone.
        double amount;
        QString unitLabel;
        bool approximate;
        int harvestCount;
    };
    std::vector<HoneyBarEntry> entries;
    entries.reserve(hives.size());
    // Shared, so that copies of the completion refer to one vector, which lives as long as the
    // last of them.
    auto shown = std::make_shared<std::vector<Shown>>();
    shown->reserve(hives.size());
    for (const HiveYieldSummary& h : hives) {
        // A summary without a hive id stands for the apiary as a whole and gets its own name and
        // colour. Amount and detail stay blank here until the completion fills them.
        entries.push_back({.label = h.hiveId ? h.hiveName : t.honeyApiary(),
                           .lb = h.lb,
                           .fill = h.hiveId ? s.primary : s.tertiary});
        shown->push_back({h.amount, h.unitLabel, h.approximate, h.harvestCount});
    }
    Completion complete = [shown](std::size_t index, HoneyBarEntry& entry) {
        const Shown& h = (*shown)[index];
        // An approximate 12.34 lb reads "12.3 lb~" on the row; the read-out below gives the same
        // amount without the mark.
        entry.amount =
            chartOne(h.amount) + u' ' + h.unitLabel + (h.approximate ? QStringLiteral("~") : QString());
        entry.detail =
            chartTexts().honeyAcrossHarvests(chartOne(h.amount) + u' ' + h.unitLabel, h.harvestCount);
    };
    // The first hive sets the scale, so the hives must come with the largest yield first: 50 lb
    // followed by 20 lb gives bars of 1.0 and 0.4. A heavier one further down would be clamped to
    // a full bar.
    return new HoneyBarList(std::move(entries), hives.empty() ? 1 : hives.front().lb, std::move(complete),
                            parent, rowsNow);
}

// Puts the texts together up front for each source, so it needs no completion. As in perHive, the
// first source sets the scale and should be the largest.
HoneyBarList* HoneyBarList::floral(const std::vector<FloralSourceSummary>& sources, QWidget* parent) {
    const auto& t = chartTexts();
    const auto& s = activeColorScheme();
    std::vector<HoneyBarEntry> entries;
    for (const FloralSourceSummary& f : sources) {
        const QString amount =
            chartOne(f.amount) + u' ' + f.unitLabel + (f.approximate ? QStringLiteral("~") : QString());
        QString detail =
            chartOne(f.amount) + u' ' + f.unitLabel + QStringLiteral(" · ") + t.honeyBatches(f.batchCount);
        if (f.allLabConfirmed)
            detail += QStringLiteral(" · ") + t.honeyAllLabConfirmed();
        // Filled by position: the values must keep the order of HoneyBarEntry's fields, which are
        // label, amount, lb, fill, detail and verified.
        entries.push_back({HoneyYieldLabels::bucketLabel({f.kind, f.name}), amount, f.lb, s.primary, detail,
                           f.allLabConfirmed});
    }
    return new HoneyBarList(std::move(entries), sources.empty() ? 1 : sources.front().lb, parent);
}

// An index outside the entries is ignored. Otherwise the read-outs that stand are gone through,
// and at most the selected one is left showing.
void HoneyBarList::toggle(int index) {
    if (index < 0 || std::size_t(index) >= m_entries.size())
        return;
    // An empty selection compares unequal to any index, so one test covers both cases: clicking 3
    // selects it, clicking 3 again clears it, and clicking 5 instead moves the selection.
    m_selected = m_selected == index ? std::nullopt : std::optional(index);
    for (std::size_t i = 0; i < m_details.size(); ++i)
        m_details[i]->setVisible(m_selected && std::size_t(*m_selected) == i);
}

// Goes through detailAt rather than a label, so it answers for a selected row that is not built
// yet.
QString HoneyBarList::readout() const {
    return m_selected ? detailAt(std::size_t(*m_selected)) : QString();
}

// Draws the bars and turns clicks into indexes. It keeps no data of its own: points, scale and
// selection are read from the chart at each paint, so the chart only has to ask for an update
// after a change.
class HoneyFrameBars::Plot : public ChartPlotArea {
public:
    explicit Plot(HoneyFrameBars* chart)
        : ChartPlotArea(QStringLiteral("honeyFrameBars"), 80, chart)
        , m_chart(chart) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& points = m_chart->m_points;
        if (points.empty())
            return;
        const auto& s = activeColorScheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The width is shared out evenly: 300 px for 6 harvests gives slots of 50 px, each with a
        // bar of 46 px and 2 px free on either side. The dates do not affect the spacing.
        const double slot = double(width()) / double(points.size());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double h = m_chart->barHeight(int(i), height());
            // Right to left, the first harvest takes the rightmost slot.
            const double left = rtl ? width() - (double(i) + 1) * slot : double(i) * slot;
            // With many harvests a slot can be 4 px or narrower; the lower limit of 1 px keeps the
            // bar's width from reaching zero or going negative.
            const QRectF bar(left + 2, height() - h, std::max(1.0, slot - 4), h);
            // Rounded at the top only: the foot stands square on the base line.
            p.setBrush(m_chart->m_selected == int(i) ? s.tertiary : s.primary);
            p.drawRoundedRect(bar, 2, 2);
            p.drawRect(QRectF(bar.left(), bar.bottom() - std::min(2.0, h), bar.width(), std::min(2.0, h)));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        // indexAt counts slots from x = 0 without looking at the direction, while the painting
        // above is mirrored, so it is given the x from readingX. Without points it returns -1,
        // which toggle() ignores.
        m_chart->toggle(m_chart->indexAt(readingX(event)));
    }

private:
    HoneyFrameBars* m_chart;
};

// The plot is made in any case, but without points the constructor stops there and leaves m_ends
// and m_readout null, which refresh() allows for.
HoneyFrameBars::HoneyFrameBars(std::vector<HoneyFramePoint> points, QString unit, QWidget* parent)
    : QWidget(parent)
    , m_points(std::move(points))
    , m_unit(std::move(unit)) {
    // Starting at zero, an empty list ends with a scale of 1 through scaleOr1.
    double largest = 0;
    for (const HoneyFramePoint& p : m_points)
        largest = std::max(largest, p.value);
    m_scale = scaleOr1(largest);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_plot = new Plot(this);
    column->addWidget(m_plot);
    if (m_points.empty())
        return;
    m_ends = new QWidget(this);
    auto* ends = new QHBoxLayout(m_ends);
    ends->setContentsMargins(0, 0, 0, 0);
    QFont small = typeFont(TypeRole::labelSmall);
    small.setPointSize(9);
    // The first and last harvests' dates at the two ends; one date once, in the middle, when they
    // are the same day (a single harvest, or all on one day).
    const QString first = shortDate(m_points.front().date);
    const QString last = shortDate(m_points.back().date);
    const QStringList shown = first == last ? QStringList{first} : QStringList{first, last};
    // One date gets a stretch on both sides and so sits in the middle.
    if (shown.size() == 1)
        ends->addStretch(1);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        auto* end = typeLabel(shown[i], TypeRole::labelSmall, activeColorScheme().outline, m_ends, true);
        end->setObjectName(QStringLiteral("honeyFrameBarsDate"));
        end->setFont(small);
        ends->addWidget(end);
        ends->addStretch(1);
    }
    // The loop leaves a stretch after each date. With two dates the last one is dropped so that
    // the second date reaches the far edge; takeAt hands the item over, so it has to be deleted
    // here.
    if (shown.size() == 2)
        delete ends->takeAt(ends->count() - 1);
    column->addWidget(m_ends);
    m_readout = chartReadout(this);
    // The read-out shares its place with the dates: refresh() shows one or the other.
    m_readout->hide();
    column->addWidget(m_readout);
}

// A value of 2 on a scale of 4 in a plot 80 px high gives 40 px. The floor of 4 px keeps a harvest
// of zero visible. The index is not checked here and must be one of the points.
double HoneyFrameBars::barHeight(int index, double height) const {
    return std::max(4.0, m_points[std::size_t(index)].value / m_scale * height);
}

// At 300 px and 6 points a slot is 50 px, so x = 120 gives 2.4 and is cut to 2. The right edge, x
// = 300, would give 6 and is clamped to 5; an x outside the plot likewise gives the nearest end
// bar.
int HoneyFrameBars::indexAt(double x) const {
    if (m_points.empty() || m_plot->width() <= 0)
        return -1;
    const int n = int(m_points.size());
    return std::clamp(int(x / (double(m_plot->width()) / n)), 0, n - 1);
}

void HoneyFrameBars::toggle(int index) {
    if (index < 0 || std::size_t(index) >= m_points.size())
        return;
    m_selected = m_selected == index ? std::nullopt : std::optional(index);
    refresh();
}

// Reads label, short date and value, the value with two decimals, since yields per frame are small
// numbers: "3/7/24 · 1.25" and then the unit.
QString HoneyFrameBars::readout() const {
    if (!m_selected)
        return {};
    const HoneyFramePoint& p = m_points[std::size_t(*m_selected)];
    return p.label + QStringLiteral(" · ") + shortDate(p.date) + QStringLiteral(" · ") +
           QString::number(p.value, 'f', 2) + u' ' + m_unit;
}

// Brings the labels and the plot in line with m_selected. m_ends is made together with m_readout,
// so the one check covers both.
void HoneyFrameBars::refresh() {
    if (m_readout) {
        m_readout->setText(readout());
        m_readout->setVisible(m_selected.has_value());
        m_ends->setVisible(!m_selected);
    }
    m_plot->update();
}

namespace {

// The plot's full height, of which the tallest column may take 150 px; the rest is for the year
// labels and the gaps. With labels 14 px high the columns stand at 184 - 14 - 4 = 166 and the
// tallest starts at 16.
constexpr double kMixPlotHeight = 184;
constexpr double kMixBarsHeight = 150;

} // namespace

// Both painting and clicking go through segments(), so the box that answers a click is the box
// that was drawn.
class HoneyVarietalMix::Plot : public ChartPlotArea {
public:
    explicit Plot(HoneyVarietalMix* chart)
        : ChartPlotArea(QStringLiteral("honeyVarietalPlot"), int(kMixPlotHeight), chart)
        , m_chart(chart) {}

    // Each segment's box, top down in legend order, over the year's column.
    std::vector<std::pair<Segment, QRectF>> segments() const {
        std::vector<std::pair<Segment, QRectF>> out;
        const auto& years = m_chart->m_years;
        if (years.empty())
            return out;
        const double column = double(width()) / double(years.size());
        // The foot of the columns: above the band of year labels, with a gap of 4 px.
        const double base = kMixPlotHeight - yearHeight() - 4;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (std::size_t y = 0; y < years.size(); ++y) {
            const double left = rtl ? width() - (double(y) + 1) * column : double(y) * column;
            // Counts the same amounts the loop below draws, leaving out those at or below zero;
            // otherwise the stack would not end on the base line.
            double total = 0;
            for (const QString& label : m_chart->m_labels)
                total += std::max(0.0, m_chart->poundsOf(label, int(y)));
            // Works from the top down: on a scale of 100 lb, a year of 60 lb is 90 px high, so its
            // first segment starts 90 px above the base.
            double top = base - total / m_chart->m_scale * kMixBarsHeight;
            for (const QString& label : m_chart->m_labels) {
                const double lb = m_chart->poundsOf(label, int(y));
                if (!(lb > 0))
                    continue;
                const double h = lb / m_chart->m_scale * kMixBarsHeight;
                // Leaves 5 px free on each side of the column, with a width of at least 1 px when
                // the plot is narrow.
                out.push_back({{label, int(y)}, QRectF(left + 5, top, std::max(1.0, column - 10), h)});
                top += h;
            }
        }
        return out;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& s = activeColorScheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (const auto& [segment, box] : segments()) {
            p.setBrush(m_chart->colorOf(segment.label));
            p.setPen(m_chart->m_selected == segment ? QPen(s.onSurface, 2) : QPen(Qt::NoPen));
            p.drawRect(box);
        }
        const auto& years = m_chart->m_years;
        // The lower limit of 1 avoids dividing by zero when there are no years; segments() returns
        // early by itself in that case.
        const double column = double(width()) / double(std::max<std::size_t>(1, years.size()));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        p.setFont(typeFont(TypeRole::labelSmall));
        p.setPen(s.outline);
        for (std::size_t y = 0; y < years.size(); ++y) {
            const double left = rtl ? width() - (double(y) + 1) * column : double(y) * column;
            p.drawText(QRectF(left, height() - yearHeight(), column, yearHeight()), Qt::AlignCenter,
                       QString::number(years[y].year));
        }
    }
    // A click between the columns hits no box and leaves the selection as it is. The boxes are
    // already mirrored for right-to-left text, so the position is used as it comes.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        for (const auto& [segment, box] : segments())
            if (box.contains(event->position())) {
                m_chart->toggle(segment);
                return;
            }
    }

private:
    // Measured from the font at each call, so the label band and the base line move together when
    // the font changes.
    static double yearHeight() { return QFontMetricsF(typeFont(TypeRole::labelSmall)).height(); }
    HoneyVarietalMix* m_chart;
};

// The order of the steps matters: the totals give m_labels, and colorOf looks its colour up there,
// so the legend can only be drawn after the labels are in place.
HoneyVarietalMix::HoneyVarietalMix(std::vector<VarietalYear> years, QWidget* parent)
    : QWidget(parent)
    , m_years(std::move(years)) {
    setObjectName(QStringLiteral("honeyVarietalMix"));
    std::vector<std::pair<QString, double>> totals;
    double largest = 0;
    for (const VarietalYear& y : m_years) {
        // The scale is the largest year's total, not the largest label's, because a whole stack
        // has to fit into the plot.
        largest = std::max(largest, y.totalLb());
        for (const auto& [label, lb] : y.lbByLabel) {
            auto it =
                std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == label; });
            if (it == totals.end())
                totals.push_back({label, lb});
            else
                it->second += lb;
        }
    }
    // Stable, so labels with equal totals keep the order in which they were first met. This order
    // decides the legend, the colours and the stacking alike.
    std::stable_sort(totals.begin(), totals.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [label, lb] : totals)
        m_labels << label;
    m_scale = scaleOr1(largest);

    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("honeyVarietalLegend"));
    auto* flow = new FlowLayout(legend, 14, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& label : m_labels) {
        auto* entry = new QWidget(legend);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        QPixmap swatch(10, 10);
        swatch.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is handed to the label.
            QPainter p(&swatch);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(colorOf(label));
            p.drawRoundedRect(QRectF(0, 0, 10, 10), 2, 2);
        }
        auto* dot = new QLabel(entry);
        dot->setPixmap(swatch);
        row->addWidget(dot);
        row->addWidget(typeLabel(label, TypeRole::bodySmall, s.onSurface, entry, true));
        flow->addWidget(entry);
    }
    column->addWidget(legend);
    column->addSpacing(12);
    m_plot = new Plot(this);
    column->addWidget(m_plot);
    column->addSpacing(6);
    // One label serves as hint and read-out in turn; toggle() swaps its text, colour and font.
    m_readout = typeLabel(chartTexts().honeyTapBar(), TypeRole::bodySmall, s.onSurfaceVariant, this);
    m_readout->setObjectName(QStringLiteral("honeyChartReadout"));
    m_readout->setWordWrap(true);
    column->addWidget(m_readout);
}

// Colours go by place in m_labels and start over after five: the sixth label, at index 5, gets 5 %
// 5 = 0 and shares the first one's colour. An unknown label is treated as index 0.
QColor HoneyVarietalMix::colorOf(const QString& label) const {
    const auto& s = activeColorScheme();
    const QColor series[] = {s.primary, s.tertiary, s.secondary, s.error, s.outline};
    const qsizetype i = m_labels.indexOf(label);
    return series[std::max<qsizetype>(0, i) % 5];
}

// `year` is an index into m_years, not a calendar year. An index out of range and a label the year
// does not have both give 0, which segments() leaves out.
double HoneyVarietalMix::poundsOf(const QString& label, int year) const {
    if (year < 0 || std::size_t(year) >= m_years.size())
        return 0;
    for (const auto& [l, lb] : m_years[std::size_t(year)].lbByLabel)
        if (l == label)
            return lb;
    return 0;
}

// Segments are equal when label and year index both match, so the same label in another year moves
// the selection instead of clearing it.
void HoneyVarietalMix::toggle(const Segment& segment) {
    m_selected = m_selected == segment ? std::nullopt : std::optional(segment);
    const auto& s = activeColorScheme();
    m_readout->setText(m_selected ? readout() : chartTexts().honeyTapBar());
    setLabelColor(m_readout, m_selected ? s.primary : s.onSurfaceVariant);
    m_readout->setFont(typeFont(m_selected ? TypeRole::labelMedium : TypeRole::bodySmall));
    m_plot->update();
}

// Reads as "2024 · Clover · 12.3 lb"; the amounts in this chart are in pounds, so the unit is
// fixed.
QString HoneyVarietalMix::readout() const {
    if (!m_selected || std::size_t(m_selected->year) >= m_years.size())
        return {};
    return QString::number(m_years[std::size_t(m_selected->year)].year) + QStringLiteral(" · ") +
           m_selected->label + QStringLiteral(" · ") +
           chartOne(poundsOf(m_selected->label, m_selected->year)) + QStringLiteral(" lb");
}

// Makes one cell per entry of the map, a swatch over its count and name. The cells wrap with the
// width, and an empty map leaves the widget without cells.
HoneyColorTally::HoneyColorTally(const std::map<HoneyColor, int>& counts, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("honeyColorTally"));
    const auto& s = activeColorScheme();
    auto* flow = new FlowLayout(this, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // The map's order is the grades' order, palest first.
    for (const auto& [grade, n] : counts) {
        auto* cell = new QWidget(this);
        cell->setObjectName(QStringLiteral("honeyColorCell"));
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(3);
        QPixmap swatch(32, 32);
        swatch.fill(Qt::transparent);
        {
            QPainter p(&swatch);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(s.outlineVariant, 0.5));
            p.setBrush(QColor::fromRgb(HoneyYieldLabels::gradeStyle(grade).rgb));
            // The inset keeps the outline inside the pixmap: the box runs from 0.25 to 31.75, and
            // half of the 0.5 px pen on each side brings it to exactly 0 and 32.
            p.drawRoundedRect(QRectF(0.25, 0.25, 31.5, 31.5), 6, 6);
        }
        auto* dot = new QLabel(cell);
        dot->setPixmap(swatch);
        // The name under the swatch is cut to two words, so the tooltip carries the full one.
        dot->setToolTip(HoneyYieldLabels::gradeLabel(grade));
        column->addWidget(dot, 0, Qt::AlignHCenter);
        QFont countFont = typeFont(TypeRole::labelMedium);
        countFont.setPointSize(10);
        auto* count =
            typeLabel(QString::number(n) + QChar(0x00D7), TypeRole::labelMedium, s.onSurface, cell, true);
        count->setFont(countFont);
        count->setAlignment(Qt::AlignCenter);
        column->addWidget(count);
        QFont nameFont = typeFont(TypeRole::labelSmall);
        nameFont.setPointSize(9);
        auto* name = typeLabel(shortLabel(HoneyYieldLabels::gradeLabel(grade)), TypeRole::labelSmall,
                               s.outline, cell, true);
        name->setObjectName(QStringLiteral("honeyColorName"));
        name->setFont(nameFont);
        name->setAlignment(Qt::AlignCenter);
        column->addWidget(name);
        flow->addWidget(cell);
    }
}

// A label of one or two words stays whole, and repeated spaces are dropped by the split.
QString HoneyColorTally::shortLabel(const QString& label) {
    return label.split(u' ', Qt::SkipEmptyParts).mid(0, 2).join(u' ');
}

} // namespace vd
