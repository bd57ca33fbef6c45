/*
 * Builds the plants, hives, flock and livestock status cards and the bars, charts and number texts
 * they are made of. Plants and hives are drawn once, in the constructor, from a DashboardSnapshot.
 * The flock card draws its totals the same way, but its laying rate and year comparison start
 * hidden and are filled by provider listeners. The livestock card takes its figures from a
 * provider and keeps them, so a tab change can redraw without new data. Parts that change are
 * cleared and rebuilt whole, and clicks that lead to a rebuild are queued, because the clicked
 * control sits inside the part being cleared.
 */
#include "features/insights/status_cards.h"

#include "features/home/home_tab_pages.h"
#include "features/insights/insights_frame.h"
#include "features/insights/insights_providers.h"
#include "l10n/app_localizations.h"
#include "shared/animals/egg_productivity_chart.h"
#include "shared/flow_layout.h"
#include "shared/info/info_dot.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

// The card constructors pass their parent, because the base class needs its title before the card
// itself exists; later rebuilds pass the card.
const AppLocalizations& cardTexts(const QWidget* w) {
    return AppLocalizations::ofOrTemplate(w);
}

// A bar of `height` px on the high container colour, filled from the start side.
class StatusBarTrack : public QWidget {
public:
    // Expects a fraction between 0 and 1 and does not clamp it; InsightsBar does that beforehand.
    // An invalid fill is accepted and replaced when painting.
    StatusBarTrack(double fraction, int height, QColor fill, QWidget* parent)
        : QWidget(parent)
        , m_fraction(fraction)
        , m_fill(std::move(fill)) {
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& c = activeColorScheme();
        const QRectF all = rect();
        // The corner radius is 3 px but never more than half the height, so a 4 px bar would get 2
        // and still have round ends.
        const qreal r = std::min<qreal>(3, all.height() / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(c.surfaceContainerHigh.isValid() ? c.surfaceContainerHigh : c.surface);
        p.drawRoundedRect(all, r, r);
        // With nothing to fill, only the empty track stays visible.
        if (m_fraction <= 0)
            return;
        // In a right-to-left layout the fill is anchored at the right edge. With a width of 200
        // and a fraction of 0.25, it covers 0 to 50 from left to right and 150 to 200 the other
        // way.
        const qreal w = all.width() * m_fraction;
        const QRectF filled = layoutDirection() == Qt::RightToLeft
                                  ? QRectF(all.right() - w, all.top(), w, all.height())
                                  : QRectF(all.left(), all.top(), w, all.height());
        p.setBrush(m_fill.isValid() ? m_fill : c.primary);
        p.drawRoundedRect(filled, r, r);
    }

private:
    double m_fraction;
    QColor m_fill;
};

// The default colour is an invalid QColor, handed on as it is; the hives card passes the error
// colour for figures that need attention.
StatTile* statusStat(const QString& label, const QString& value, QWidget* parent, const QColor& color = {}) {
    auto* tile = new StatTile(parent);
    tile->set(label, value, color);
    return tile;
}

// The tiles are created before the row exists, so they arrive as children of the card and are
// moved into the row here, which then owns them.
QWidget* statusStatRow(const std::vector<StatTile*>& tiles, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* flow = new FlowLayout(row, spacing::xl, spacing::s);
    flow->setContentsMargins(0, 0, 0, 0);
    for (StatTile* t : tiles) {
        t->setParent(row);
        // Keeps a tile with a short figure such as "0" from shrinking to the width of its text.
        t->setMinimumWidth(96);
        flow->addWidget(t);
    }
    return row;
}

QLabel* statusCaption(const QString& text, QWidget* parent) {
    auto* l = typeLabel(text, TypeRole::labelMedium, activeColorScheme().outline, parent, true);
    l->setObjectName(QStringLiteral("statusCaption"));
    return l;
}

// There is no default label, so a compiler can warn when a new kind lacks a case. The kind
// `other`, and a value outside the enum, end at the last return.
QString livestockKindLabel(const AppLocalizations& t, LivestockKind kind) {
    switch (kind) {
    case LivestockKind::goat:
        return t.insightsKindGoat();
    case LivestockKind::sheep:
        return t.insightsKindSheep();
    case LivestockKind::pig:
        return t.insightsKindPig();
    case LivestockKind::cow:
        return t.insightsKindCow();
    case LivestockKind::rabbit:
        return t.insightsKindRabbit();
    case LivestockKind::other:
        break;
    }
    return t.insightsKindOther();
}

QString flockKindLabel(const AppLocalizations& t, FlockKind kind) {
    switch (kind) {
    case FlockKind::chicken:
        return t.insightsFlockKindChicken();
    case FlockKind::duck:
        return t.insightsFlockKindDuck();
    case FlockKind::goose:
        return t.insightsFlockKindGoose();
    case FlockKind::quail:
        return t.insightsFlockKindQuail();
    case FlockKind::other:
        break;
    }
    return t.insightsFlockKindOther();
}

} // namespace

InsightsBar::InsightsBar(const QString& label, double count, double total, const QString& countText,
                         int barHeight, const QColor& fill, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("insightsBar"));
    // `total` is the caller's measure for a full bar, not necessarily the sum of the bars. A count
    // of 3 against 12 gives 0.25, a count above the total stays at 1, and a total of 0 gives an
    // empty bar instead of a division by zero.
    m_fraction = total > 0 ? std::clamp(count / total, 0.0, 1.0) : 0.0;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* line = new QHBoxLayout();
    line->setSpacing(spacing::s);
    const auto& c = activeColorScheme();
    m_label = typeLabel(label, TypeRole::bodySmall, c.onSurface, this, true);
    // The text comes from the caller, so the printed figure can carry a unit or rounding while the
    // bar's length uses the exact number.
    m_count = typeLabel(countText, TypeRole::bodySmall, c.onSurface, this, true);
    line->addWidget(m_label, 1);
    line->addWidget(m_count);
    column->addLayout(line);
    column->addWidget(new StatusBarTrack(m_fraction, barHeight, fill, this));
}

QString InsightsBar::label() const {
    return m_label->text();
}
QString InsightsBar::countText() const {
    return m_count->text();
}

// Works like the kind labels above: unlisted values fall through to the "other" text.
QString plantUseLabel(const AppLocalizations& t, PlantUse use) {
    switch (use) {
    case PlantUse::vegetable:
        return t.insightsUseVegetable();
    case PlantUse::fruit:
        return t.insightsUseFruit();
    case PlantUse::nut:
        return t.insightsUseNut();
    case PlantUse::herb:
        return t.insightsUseHerb();
    case PlantUse::ornamental:
        return t.insightsUseOrnamental();
    case PlantUse::grain:
        return t.insightsUseGrain();
    case PlantUse::fiber:
        return t.insightsUseFiber();
    case PlantUse::cover:
        return t.insightsUseCover();
    case PlantUse::grass:
        return t.insightsUseGrass();
    case PlantUse::mushroom:
        return t.insightsUseMushroom();
    case PlantUse::other:
        break;
    }
    return t.insightsUseOther();
}

// ---- plants

PlantsCard::PlantsCard(const DashboardSnapshot& s, QWidget* parent)
    : SectionCard(cardTexts(parent).insightsPlantsTitle(), parent) {
    setObjectName(QStringLiteral("plantsCard"));
    const auto& t = cardTexts(parent);
    // A status without an entry in the map counts as 0, so all three tiles are shown even for an
    // empty snapshot.
    const auto countOf = [&](PlantingStatus status) {
        const auto it = s.plantStatusCounts.find(status);
        return it == s.plantStatusCounts.end() ? 0 : it->second;
    };
    const int active = countOf(PlantingStatus::active);
    const int planned = countOf(PlantingStatus::planned);
    const int archived = countOf(PlantingStatus::archived);
    content()->addWidget(
        statusStatRow({statusStat(t.insightsStatActive(), QString::number(active), this),
                       statusStat(t.insightsStatPlanned(), QString::number(planned), this),
                       statusStat(t.insightsStatArchived(), QString::number(archived), this)},
                      this));
    // Archived plantings never enlarge the total.
    const int total = active + planned;
    const QColor fill = activeColorScheme().primary;
    // Both groups of bars are measured against active plus planned. With 8 active and 2 planned, a
    // use counted 4 times fills 0.4 of its bar. If only archived plantings remain the total is 0,
    // and the bars stay empty beside their numbers.
    if (!s.plantUseCounts.empty()) {
        content()->addWidget(statusCaption(t.insightsByCategory(), this));
        for (const auto& [use, n] : s.plantUseCounts) {
            auto* bar = new InsightsBar(plantUseLabel(t, use), n, total, QString::number(n), 6, fill, this);
            // Both groups are InsightsBar children of the same card; this property is what
            // categoryBars() and performanceBars() use to tell them apart.
            bar->setProperty("group", QStringLiteral("category"));
            content()->addWidget(bar);
        }
    }
    if (!s.plantPerformanceCounts.empty()) {
        content()->addWidget(statusCaption(t.insightsPerformance(), this));
        // Fixes the order from best to worst, with unrated plantings last, whatever order the map
        // has. The empty optional is the map key for plantings without a rating.
        const std::pair<std::optional<PerformanceRating>, QString> order[] = {
            {PerformanceRating::thrived, t.insightsRatingThrived()},
            {PerformanceRating::good, t.insightsRatingGood()},
            {PerformanceRating::ok, t.insightsRatingOk()},
            {PerformanceRating::poor, t.insightsRatingPoor()},
            {PerformanceRating::struggled, t.insightsRatingStruggled()},
            {std::nullopt, t.insightsRatingNone()},
        };
        for (const auto& [rating, label] : order) {
            // Ratings that are absent or counted as zero get no bar, whereas the category loop
            // above draws every entry it finds.
            const auto it = s.plantPerformanceCounts.find(rating);
            if (it == s.plantPerformanceCounts.end() || it->second <= 0)
                continue;
            auto* bar = new InsightsBar(label, it->second, total, QString::number(it->second), 6, fill, this);
            bar->setProperty("group", QStringLiteral("performance"));
            content()->addWidget(bar);
        }
    }
}

// Searches all descendants, so the result does not depend on which inner widget content() places
// the bars in.
std::vector<InsightsBar*> PlantsCard::categoryBars() const {
    std::vector<InsightsBar*> out;
    for (auto* b : findChildren<InsightsBar*>())
        if (b->property("group").toString() == QStringLiteral("category"))
            out.push_back(b);
    return out;
}

std::vector<InsightsBar*> PlantsCard::performanceBars() const {
    std::vector<InsightsBar*> out;
    for (auto* b : findChildren<InsightsBar*>())
        if (b->property("group").toString() == QStringLiteral("performance"))
            out.push_back(b);
    return out;
}

// ---- hives

HivesCard::HivesCard(const DashboardSnapshot& s, QWidget* parent)
    : SectionCard(cardTexts(parent).insightsHivesTitle(), parent) {
    setObjectName(QStringLiteral("hivesCard"));
    const auto& t = cardTexts(parent);
    const auto& c = activeColorScheme();
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(spacing::l);
    grid->setVerticalSpacing(spacing::m);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Always one decimal, so 12 reads "12.0" and 12.34 reads "12.3". When the harvests were
    // recorded in mixed units, the approximate wording is chosen below.
    const QString amount = QString::number(s.honeyThisYear, 'f', 1);
    const QString honey = s.honeyMixedUnits ? t.insightsHoneyValueApprox(amount, s.honeyUnitLabel)
                                            : t.insightsHoneyValue(amount, s.honeyUnitLabel);
    auto* active = statusStat(t.insightsActiveHives(), QString::number(s.activeHives), this);
    active->setObjectName(QStringLiteral("activeHives"));
    auto* honeyTile = statusStat(t.insightsHoneyThisYear(), honey, this);
    honeyTile->setObjectName(QStringLiteral("honeyThisYear"));
    // The value text names both the hives with high mites and the active hives. A single affected
    // hive is enough for the error colour.
    auto* mites = statusStat(t.insightsHighMites(), t.insightsHighMitesValue(s.highMiteHives, s.activeHives),
                             this, s.highMiteHives >= 1 ? c.error : QColor());
    mites->setObjectName(QStringLiteral("highMites"));
    // The tile and its info dot have to share one grid cell, hence the wrapper. The stretch at the
    // end of the row keeps the dot next to the tile instead of at the far edge.
    auto* mitesCell = new QWidget(this);
    auto* mitesRow = new QHBoxLayout(mitesCell);
    mitesRow->setContentsMargins(0, 0, 0, 0);
    mitesRow->setSpacing(spacing::xs);
    mitesRow->addWidget(mites);
    mitesRow->addWidget(new InfoDot(t.insightsHighMites(), t.insightsHighMitesInfo(), {}, mitesCell), 0,
                        Qt::AlignTop);
    mitesRow->addStretch(1);
    // The optional itself is tested, not its number: no inspection on record shows a dash without
    // colour, while an inspection today shows "0". The error colour starts at 15 days, so 14 is
    // still plain.
    const auto days = s.daysSinceInspection;
    auto* inspection =
        statusStat(t.insightsDaysSinceInspection(), days ? QString::number(*days) : QStringLiteral("—"), this,
                   days && *days >= 15 ? c.error : QColor());
    inspection->setObjectName(QStringLiteral("daysSinceInspection"));
    grid->addWidget(active, 0, 0);
    grid->addWidget(honeyTile, 0, 1);
    grid->addWidget(mitesCell, 1, 0);
    grid->addWidget(inspection, 1, 1);
    content()->addLayout(grid);
    // The weather section is an optional hook. It may be unset, and it may also return null, in
    // which case nothing is added.
    if (const auto& make = HomeServices::instance().makeHivesWeatherSection)
        if (QWidget* weather = make(this))
            content()->addWidget(weather);
}

// ---- flock

EggWeekChart::EggWeekChart(const std::array<int, 7>& eggs, QWidget* parent)
    : QWidget(parent)
    , m_eggs(eggs) {
    setObjectName(QStringLiteral("eggWeekChart"));
    // The tallest bar is 64 px and its label takes 18 px above it, which makes 82 and leaves 2 px
    // spare. A change to the bar scale, the label height or this value has to keep the three in
    // step.
    setFixedHeight(84);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Bars are scaled to the best day of the week: 60 px for the share plus a 4 px base, so a day
// without eggs still shows a stub. With a best day of 8 eggs, 8 gives 64, 4 gives 34 and 0 gives
// 4. A week without eggs gives 4 throughout and avoids dividing by zero.
std::array<int, 7> EggWeekChart::barHeights() const {
    const int scale = *std::max_element(m_eggs.begin(), m_eggs.end());
    std::array<int, 7> h{};
    for (std::size_t i = 0; i < 7; ++i)
        h[i] = scale > 0 ? static_cast<int>(std::lround(double(m_eggs[i]) / scale * 60.0 + 4.0)) : 4;
    return h;
}

// Days without eggs get an empty string, which paintEvent() takes as the sign to draw no number.
std::array<QString, 7> EggWeekChart::countLabels() const {
    std::array<QString, 7> out;
    for (std::size_t i = 0; i < 7; ++i)
        out[i] = m_eggs[i] > 0 ? QString::number(m_eggs[i]) : QString();
    return out;
}

void EggWeekChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& c = activeColorScheme();
    const auto heights = barHeights();
    const auto labels = countLabels();
    const qreal colW = width() / 7.0;
    QFont f = font();
    f.setPixelSize(11);
    f.setWeight(QFont::Medium);
    p.setFont(f);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < 7; ++i) {
        // Oldest day first, from the reading side.
        const int slot = rtl ? 6 - i : i;
        const qreal x = slot * colW;
        // Leaves 4 px free on either side of a bar but keeps it at least 4 px wide. A 30 px column
        // gives a 22 px bar; a 10 px column gives 4 rather than 2.
        const qreal barW = std::max<qreal>(4, colW - 8);
        // Bars stand on the bottom edge, so the top is the widget's height minus the bar's.
        const QRectF bar(x + (colW - barW) / 2, height() - heights[i], barW, heights[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(c.primary);
        p.drawRoundedRect(bar, 2, 2);
        if (!labels[i].isEmpty()) {
            p.setPen(c.onSurface);
            p.drawText(QRectF(x, bar.top() - 18, colW, 18), Qt::AlignHCenter | Qt::AlignBottom, labels[i]);
        }
    }
}

// One decimal below 10, none from 10 up: 5.26 reads "5.3" and 12.4 reads "12". The test looks at
// the unrounded rate, so 9.96 reads "10.0".
QString eggsPerHenRate(double rate) {
    return QString::number(rate, 'f', rate < 10 ? 1 : 0);
}

FlockCard::FlockCard(const DashboardSnapshot& s, ProviderContainer* container, QWidget* parent)
    : SectionCard(cardTexts(parent).insightsFlockTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("flockCard"));
    const auto& t = cardTexts(parent);
    content()->addWidget(
        statusStatRow({statusStat(t.insightsActiveBirds(), QString::number(s.activeBirds), this),
                       statusStat(t.insightsEggsToday(), QString::number(s.eggsToday), this),
                       statusStat(t.insightsEggsThisWeek(), QString::number(s.eggsThisWeek), this),
                       statusStat(t.insightsEggsThisMonth(), QString::number(s.eggsThisMonth), this),
                       statusStat(t.insightsEggsThisYear(), QString::number(s.eggsThisYear), this)},
                      this));
    content()->addWidget(statusCaption(t.insightsLast7Days(), this));
    m_chart = new EggWeekChart(s.eggsLast7Days, this);
    content()->addWidget(m_chart);
    // This row and the comparison row below must exist before the listeners are registered, since
    // the callbacks fill, show and hide them.
    m_rateRow = new QWidget(this);
    m_rateLayout = new QVBoxLayout(m_rateRow);
    m_rateLayout->setContentsMargins(0, 0, 0, 0);
    m_rateLayout->setSpacing(2);
    m_rateRow->hide();
    content()->addWidget(m_rateRow);
    m_yoy = new QWidget(this);
    auto* yoyLayout = new QVBoxLayout(m_yoy);
    yoyLayout->setContentsMargins(0, 0, 0, 0);
    m_yoy->hide();
    content()->addWidget(m_yoy);
    // The callback ignores its argument; showRate() reads the provider's current state itself.
    m_ref.listen(insightsHenDayProvider, [this](const AsyncValue<HenDayProductivity>&) { showRate(); });
    // A flock that is loading or failed clears the id, even if an earlier value is still held, so
    // no comparison stays up for a flock that may no longer be the primary one.
    m_ref.listen(insightsPrimaryFlockProvider, [this](const AsyncValue<Flock>& flock) {
        m_flockId =
            flock.hasValue() && !flock.isLoading() ? std::optional<QString>(flock.value().id) : std::nullopt;
        // The report provider is keyed by flock id, so it can only be listened to once the id is
        // known. Its callback goes through showYoy(), which reads m_flockId afresh, so what is
        // drawn belongs to the current flock.
        if (m_flockId)
            m_ref.listen(insightsFlockReportProvider(*m_flockId),
                         [this](const AsyncValue<EggProductivityReport>&) { showYoy(); });
        // Runs with or without an id: without one it clears and hides the comparison, with one it
        // shows whatever the report already holds.
        showYoy();
    });
}

void FlockCard::showRate() {
    const auto value = m_ref.readAsync(insightsHenDayProvider);
    // An error counts as no rate, even when an older value is still available beside it.
    const auto rate = value.hasValue() && !value.hasError() ? value.value().perHenPerWeek() : std::nullopt;
    // The order of the two tests matters: a rate exists only if there is a value, so value() is
    // reached only when it can be read. A period without eggs hides the row instead of showing a
    // rate of 0.
    if (!rate || value.value().eggs == 0) {
        m_rateRow->hide();
        return;
    }
    // m_rate points into this row, so it is assigned again right after the clearing. While the row
    // is hidden, the labels of the last rate stay in it.
    clearInsightsLayout(m_rateRow);
    const auto& t = cardTexts(this);
    const auto& c = activeColorScheme();
    m_rate = typeLabel(t.insightsEggsPerHenPerWeek(eggsPerHenRate(*rate)), TypeRole::headlineSmall,
                       c.onSurface, m_rateRow, true);
    m_rate->setObjectName(QStringLiteral("eggsPerHenRate"));
    QFont f = m_rate->font();
    f.setWeight(QFont::DemiBold);
    m_rate->setFont(f);
    m_rateLayout->addWidget(m_rate);
    auto* caption = new QWidget(m_rateRow);
    auto* row = new QHBoxLayout(caption);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing::xs);
    const auto& hp = value.value();
    row->addWidget(
        typeLabel(t.insightsEggsPerHenCaption(hp.days()), TypeRole::bodySmall, c.outline, caption, true));
    // The info text shows the numbers behind the rate: eggs, hen-days rounded to a whole number,
    // and the length of the period.
    row->addWidget(new InfoDot(t.insightsEggsPerHenTitle(),
                               t.insightsEggsPerHenInfo(static_cast<int>(hp.eggs),
                                                        static_cast<int>(std::lround(hp.henDays)), hp.days()),
                               {{t.insightsEggsPerHenSource(), std::nullopt}}, caption));
    row->addStretch(1);
    m_rateLayout->addWidget(caption);
    m_rateRow->show();
}

// Clears and hides first and shows only at the very end, so each early return leaves the
// comparison out of sight.
void FlockCard::showYoy() {
    auto* layout = static_cast<QVBoxLayout*>(m_yoy->layout());
    clearInsightsLayout(m_yoy);
    m_yoy->hide();
    if (!m_flockId)
        return;
    const auto value = m_ref.readAsync(insightsFlockReportProvider(*m_flockId));
    if (!value.hasValue() || value.hasError())
        return;
    const EggProductivityReport& r = value.value();
    // With no eggs this year and no total for last year there is nothing to compare. A known total
    // for last year alone is enough to go on.
    if (r.totalThisYear == 0 && !r.lastYearTotal)
        return;
    const auto& t = cardTexts(this);
    const auto& c = activeColorScheme();
    auto* header = new QToolButton(m_yoy);
    header->setObjectName(QStringLiteral("yoyHeader"));
    header->setAutoRaise(true);
    header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    header->setText(t.insightsYoyTitle() + (m_expanded ? QStringLiteral("  ▴") : QStringLiteral("  ▾")));
    header->setCursor(Qt::PointingHandCursor);
    // The open state lives in the card, not in the header, so it survives the rebuild. showYoy()
    // clears the row this button sits in, so the call is queued until the click has been dealt
    // with.
    connect(header, &QToolButton::clicked, this, [this] {
        m_expanded = !m_expanded;
        QMetaObject::invokeMethod(
            this, [this] { showYoy(); }, Qt::QueuedConnection);
    });
    layout->addWidget(header, 0, startAlignment());
    if (m_expanded) {
        // The year's change against the same days of last year, as the flock's own page says it.
        QString delta;
        // A missing figure and a zero are both sent to the other branch, because a percentage of
        // zero would divide by zero.
        if (r.lastYearToDate && *r.lastYearToDate != 0) {
            // Rounded to whole percent before the sign is chosen: 120 against 100 gives +20, 80
            // against 100 gives a minus sign and 20, and 1003 against 1000 rounds to 0 and reads
            // as unchanged. The sign is added by hand, hence the absolute value.
            const long pct =
                std::lround(double(r.totalThisYear - *r.lastYearToDate) / double(*r.lastYearToDate) * 100);
            delta = pct == 0 ? t.prodFlat()
                             : t.prodDelta((pct > 0 ? QStringLiteral("+") : QStringLiteral("\u2212")) +
                                           QString::number(std::labs(pct)));
        } else {
            // A total for last year without a usable figure up to the same day means no fair
            // comparison; without any total the flock is in its first year.
            delta = r.lastYearTotal ? t.prodNoComparable() : t.prodFirstYear();
        }
        auto* deltaLabel = typeLabel(delta, TypeRole::bodyMedium, c.onSurface, m_yoy, true);
        QFont df = deltaLabel->font();
        df.setWeight(QFont::Medium);
        deltaLabel->setFont(df);
        layout->addWidget(deltaLabel);
        if (r.lastYearTotal)
            layout->addWidget(
                typeLabel(t.insightsPriorYearTotal(r.year - 1, static_cast<int>(*r.lastYearTotal)),
                          TypeRole::bodySmall, c.outline, m_yoy, true));
        layout->addWidget(new EggProductivityChart(r, 100, m_yoy));
    }
    m_yoy->show();
}

// ---- livestock

std::vector<LivestockTab> offeredLivestockTabs(const LivestockProductionTallies& s) {
    // A tab is offered for animals that are present or for amounts already recorded, so milk from
    // this month stays reachable after the last goat has gone. The order milk, wool, meat matters,
    // as the first tab offered is the default. Only rabbits give wool and meat, only chickens give
    // meat, and no animals or records give an empty list.
    const auto has = [&](LivestockKind k) { return s.kindsPresent.count(k) > 0; };
    std::vector<LivestockTab> out;
    if (has(LivestockKind::cow) || has(LivestockKind::goat) || has(LivestockKind::sheep) ||
        !s.milkThisMonthByKind.empty())
        out.push_back(LivestockTab::milk);
    if (has(LivestockKind::sheep) || has(LivestockKind::rabbit) || !s.fleeceThisYearLbByKind.empty())
        out.push_back(LivestockTab::wool);
    if (!s.kindsPresent.empty() || !s.flockKindsPresent.empty() || !s.meatThisYearLbByKind.empty() ||
        !s.poultryMeatThisYearLbByFlockKind.empty())
        out.push_back(LivestockTab::meat);
    return out;
}

// Whole values lose their decimals and others keep one: 12 reads "12" and 12.5 reads "12.5".
// Wholeness is tested before rounding, so 11.96 reads "12.0".
QString livestockAmountText(double value) {
    return value == std::round(value) ? QString::number(static_cast<long long>(std::round(value)))
                                      : QString::number(value, 'f', 1);
}

LivestockCard::LivestockCard(ProviderContainer* container, QWidget* parent)
    : SectionCard(cardTexts(parent).insightsLivestockTitle(), parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("livestockCard"));
    m_body = new QWidget(this);
    new QVBoxLayout(m_body);
    m_body->layout()->setContentsMargins(0, 0, 0, 0);
    content()->addWidget(m_body);
    m_ref.listen(insightsLivestockTalliesProvider, [this](const AsyncValue<LivestockProductionTallies>& v) {
        auto* layout = static_cast<QVBoxLayout*>(m_body->layout());
        clearInsightsLayout(m_body);
        // Progress shows only on the first load. While reloading with a value at hand, the earlier
        // figures stay on screen.
        if (v.isLoading() && !v.hasValue()) {
            layout->addWidget(insightsThinProgress(m_body));
            return;
        }
        // An error outranks an older value. The stored tallies are dropped with it, so a later
        // redraw cannot bring outdated figures back.
        if (v.hasError()) {
            m_tallies.reset();
            layout->addWidget(insightsFailureText(v.errorPtr(), m_body));
            return;
        }
        m_tallies = v.value();
        showTallies();
    });
}

// Records the wish separately from m_shown, the tab really displayed, which can differ when the
// wished one is not on offer.
void LivestockCard::chooseTab(LivestockTab tab) {
    m_remembered = tab;
    showTallies();
}

QString LivestockCard::bodyText() const {
    QStringList texts;
    for (auto* l : m_body->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            texts << l->text();
    return texts.join(u'\n');
}

void LivestockCard::showTallies() {
    auto* layout = static_cast<QVBoxLayout*>(m_body->layout());
    clearInsightsLayout(m_body);
    if (!m_tallies)
        return;
    const auto& t = cardTexts(this);
    const auto& c = activeColorScheme();
    m_tabs = offeredLivestockTabs(*m_tallies);
    if (m_tabs.empty()) {
        // Without tabs nothing is displayed, but m_remembered is left alone for when animals
        // return.
        m_shown.reset();
        layout->addWidget(typeLabel(t.insightsNoAnimals(), TypeRole::bodySmall, c.outline, m_body));
        return;
    }
    // The remembered tab is used only while it is offered; otherwise the first one is shown
    // without overwriting the choice. If wool was chosen and then disappears, milk or meat takes
    // its place, and wool returns once it is offered again.
    const bool rememberedOffered =
        m_remembered && std::find(m_tabs.begin(), m_tabs.end(), *m_remembered) != m_tabs.end();
    m_shown = rememberedOffered ? *m_remembered : m_tabs.front();
    std::vector<SegmentedButton::Segment> segments;
    int current = 0;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        const LivestockTab tab = m_tabs[i];
        if (tab == *m_shown)
            current = int(i);
        // Segments are added in the order of m_tabs, which is what lets the button's index be
        // turned back into a tab.
        switch (tab) {
        case LivestockTab::milk:
            segments.push_back({t.insightsTabMilk(), {}, QStringLiteral("lsTabMilk")});
            break;
        case LivestockTab::wool:
            segments.push_back({t.insightsTabWool(), {}, QStringLiteral("lsTabWool")});
            break;
        case LivestockTab::meat:
            segments.push_back({t.insightsTabMeat(), {}, QStringLiteral("lsTabMeat")});
            break;
        }
    }
    auto* pills = new SegmentedButton(std::move(segments), m_body);
    // Set before the signal is connected, so the initial selection cannot start another rebuild.
    pills->setCurrent(current);
    // The lambda holds its own copy, because the index refers to the tabs these pills were built
    // from, while m_tabs is replaced at each redraw.
    const auto tabs = m_tabs;
    connect(pills, &SegmentedButton::chosen, this, [this, tabs](int index) {
        const LivestockTab tab = tabs.at(std::size_t(index));
        // chooseTab() clears the body that contains the pills, so it must wait until their signal
        // has returned.
        QMetaObject::invokeMethod(
            this, [this, tab] { chooseTab(tab); }, Qt::QueuedConnection);
    });
    layout->addWidget(pills, 0, startAlignment());

    // One unit per figure, the profile's: milk in gallons or litres, weights in pounds or kilograms.
    const bool metric = m_tallies->units == Units::metric;
    // Kilograms in one pound. Weights are stored in pounds, so 100 becomes 45.359237 and reads
    // "45.4" in metric, while the factor 1 leaves them as they are.
    const double weightFactor = metric ? 0.45359237 : 1.0;
    std::vector<std::pair<QString, double>> rows;
    QString unit = metric ? t.insightsUnitKilogram() : t.insightsUnitPound();
    QString period = t.insightsThisYear();
    QString empty;
    switch (*m_shown) {
    case LivestockTab::milk:
        // Milk is added without the weight factor; the unit system only selects its label, litre
        // or gallon. It is also the one tab counted by month, so the period text changes with it.
        for (const auto& [k, v] : m_tallies->milkThisMonthByKind)
            rows.emplace_back(livestockKindLabel(t, k), v);
        unit = metric ? t.insightsUnitLitre() : t.insightsUnitGallon();
        period = t.insightsThisMonth();
        empty = t.insightsNoMilk();
        break;
    case LivestockTab::wool:
        for (const auto& [k, v] : m_tallies->fleeceThisYearLbByKind)
            rows.emplace_back(livestockKindLabel(t, k), v * weightFactor);
        empty = t.insightsNoShearing();
        break;
    case LivestockTab::meat:
        // Livestock rows come first, then poultry. The two maps have separate kind enums and label
        // functions, but share one scale and one total.
        for (const auto& [k, v] : m_tallies->meatThisYearLbByKind)
            rows.emplace_back(livestockKindLabel(t, k), v * weightFactor);
        for (const auto& [k, v] : m_tallies->poultryMeatThisYearLbByFlockKind)
            rows.emplace_back(flockKindLabel(t, k), v * weightFactor);
        empty = t.insightsNoHarvestWeights();
        break;
    }
    // An offered tab can still be empty, for example when sheep are present but no shearing is
    // recorded this year. The text then matches the tab, and no total line is drawn.
    if (rows.empty()) {
        layout->addWidget(typeLabel(empty, TypeRole::bodySmall, c.outline, m_body));
        return;
    }
    // Bars are measured against the largest row, not the sum: with 30 and 10 the first is full and
    // the second a third, while the total line says 40.
    double largest = 0;
    double sum = 0;
    for (const auto& [label, v] : rows) {
        largest = std::max(largest, v);
        sum += v;
    }
    for (const auto& [label, v] : rows)
        layout->addWidget(new InsightsBar(
            label, v, largest, t.insightsAmountUnit(livestockAmountText(v), unit), 8, c.primary, m_body));
    auto* divider = new QFrame(m_body);
    divider->setFrameShape(QFrame::HLine);
    setLabelColor(divider, c.outlineVariant);
    layout->addWidget(divider);
    auto* total = new QWidget(m_body);
    auto* totalRow = new QHBoxLayout(total);
    totalRow->setContentsMargins(0, 0, 0, 0);
    totalRow->addWidget(typeLabel(t.insightsTotal(), TypeRole::bodySmall, c.outline, total, true), 1);
    // The sum is taken from the unrounded amounts, so it can differ from adding up the printed
    // ones: two rows of 1.24 read "1.2" each, and the total reads "2.5".
    auto* sumLabel = typeLabel(t.insightsTotalValue(livestockAmountText(sum), unit, period),
                               TypeRole::bodySmall, c.onSurface, total, true);
    sumLabel->setObjectName(QStringLiteral("lsTotal"));
    QFont f = sumLabel->font();
    f.setWeight(QFont::DemiBold);
    sumLabel->setFont(f);
    totalRow->addWidget(sumLabel);
    layout->addWidget(total);
}

} // namespace vd
