/*
 * Turns a year's planting spans and journal counts into numbers and paints them as the small
 * charts, badges and cards of the season review. The free functions do the arithmetic without a
 * widget: the arc chart counts its months once when it is built, while the heatmap works out its
 * cells anew at each paint, from the current width. The badge and the arc chart draw into a kept
 * picture and copy that on later paints, so whatever changes their look without changing their
 * size has to drop or refresh the picture. The card supplies a header and an empty body layout for
 * its creator to fill, and sends mouse and keyboard through one tap method.
 */
#include "features/reports/season_review_views.h"

#include "data/helpers/property_time_zone.h"
#include "l10n/app_localizations.h"
#include "shared/icons.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vd {

namespace {

constexpr int kHeatmapWeeks = 53;
// Full size of a cell and the space after it, a pitch of 12; cells() scales both down together
// when the widget is narrow.
constexpr double kHeatmapCell = 10;
constexpr double kHeatmapGap = 2;
// Seven rows at the full pitch: 7 × 12 = 84.
constexpr int kHeatmapHeight = 84;
constexpr int kArcBarsHeight = 44;
constexpr int kArcLabelsHeight = 14;

QColor seasonAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

} // namespace

// A span counts once in each month it touches, so one from 20 March to 5 May adds one to March,
// April and May. A span without an end counts from its start month on.
std::array<int, 12> seasonArcCounts(const std::vector<SeasonSpan>& spans, int year) {
    std::array<int, 12> counts{};
    for (int m = 1; m <= 12; ++m) {
        const QDate first(year, m, 1);
        // Month borders are midnights on the property's calendar. The end is compared inclusively:
        // a span ending exactly at this midnight still counts for the month.
        const QDateTime from = propertyDateTime(first, QTime(0, 0));
        // Before the next month begins: a start kept at the last day's noon is that month's.
        const QDateTime next = propertyDateTime(first.addMonths(1), QTime(0, 0));
        for (const SeasonSpan& s : spans)
            if (s.start < next && (!s.end || *s.end >= from))
                ++counts[std::size_t(m - 1)];
    }
    return counts;
}

// dayOfWeek() runs from 1 for Monday to 7 for Sunday. 1 January 2025 is a Wednesday (3), so two
// days are taken off and the grid begins on 30 December 2024; a year starting on a Monday begins
// on 1 January itself.
QDate heatmapFirstDay(int year) {
    const QDate first(year, 1, 1);
    return first.addDays(-(first.dayOfWeek() - 1));
}

// A map whose counts are all zero gives 0 rather than 1; heatmapAlpha takes such a maximum without
// dividing by it.
int heatmapMaxPerDay(const QMap<QString, int>& entriesByDay) {
    int most = 0;
    for (int n : entriesByDay)
        most = std::max(most, n);
    return entriesByDay.isEmpty() ? 1 : most;
}

// The base of 64 keeps a day with a single entry visible beside a very busy one. With 2 entries
// and a busiest day of 8: 0.25 × 191 = 47.75, rounded to 48, plus 64 is 112; the busiest day
// itself gets 191 + 64 = 255.
int heatmapAlpha(int count, int maxPerDay) {
    if (count <= 0)
        return 0;
    const double ratio = maxPerDay < 1 ? 0.0 : double(count) / maxPerDay;
    // The clamp matters when a count exceeds the maximum passed in, which would otherwise go
    // beyond 255.
    return std::clamp(int(std::lround(ratio * 191)) + 64, 0, 255);
}

// The cells come column by column, so the cell of a week and day sits at index 7 × week + day.
// Days before 1 January in the first column are ordinary cells and take a count if the map has one
// for them.
std::vector<HeatmapCell> heatmapCells(const QMap<QString, int>& entriesByDay, int maxPerDay,
                                      const QDate& firstDay, double cell, double gap, bool rightToLeft,
                                      double width) {
    std::vector<HeatmapCell> cells;
    cells.reserve(kHeatmapWeeks * 7);
    const double pitch = cell + gap;
    for (int week = 0; week < kHeatmapWeeks; ++week)
        for (int day = 0; day < 7; ++day) {
            HeatmapCell c;
            // Calendar days: a day of a clock change is still one cell.
            c.day = firstDay.addDays(7 * week + day);
            // The map is keyed by the journal summary's own day key, so the lookup has to build it
            // the same way; a missing day reads as 0.
            c.count = entriesByDay.value(JournalSummary::dayKey(c.day), 0);
            c.alpha = heatmapAlpha(c.count, maxPerDay);
            // Mirrored, the first week touches the right edge: at a width of 634 with cells of 10
            // and gaps of 2, week 0 starts at 624 and week 52 at 634 − 624 − 10 = 0.
            const double x = rightToLeft ? width - week * pitch - cell : week * pitch;
            c.rect = QRectF(x, day * pitch, cell, cell);
            cells.push_back(c);
        }
    return cells;
}

SeasonStatPill::SeasonStatPill(const QString& label, const QString& value, const QColor& color,
                               QWidget* parent)
    : QFrame(parent)
    , m_label(label)
    , m_value(value)
    , m_color(color) {
    setObjectName(QStringLiteral("seasonStatPill"));
    setAccessibleName(value + u' ' + label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Measures with the same two fonts that paintEvent draws with; a font changed in one must change
// in the other, or the texts no longer fit. The wider of the two texts sets the width.
QSize SeasonStatPill::sizeHint() const {
    QFont valueFont = typeFont(TypeRole::labelLarge);
    valueFont.setWeight(QFont::Bold);
    QFont labelFont = typeFont(TypeRole::labelSmall);
    labelFont.setPixelSize(9);
    const QFontMetrics v(valueFont), l(labelFont);
    const int w = std::max(v.horizontalAdvance(m_value), l.horizontalAdvance(m_label)) + 2 * spacing::m;
    return {w, v.height() + l.height() + 2 * spacing::xs + 2};
}

void SeasonStatPill::paintEvent(QPaintEvent*) {
    // The antialiased outline and the texts cost far more than copying them: drawn once a size.
    if (QPixmap* picture = m_painted.redraw(*this)) {
        // The painter lives only inside this block, so it has ended before the finished picture is
        // copied to the widget below.
        QPainter p(picture);
        p.setLayoutDirection(layoutDirection());
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards on each side, so that the one pixel outline lies on whole pixels
        // and is not cut at the edges.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(seasonAlpha(m_color, 80), 1));
        p.setBrush(seasonAlpha(m_color, 24));
        p.drawRoundedRect(r, 16, 16);
        QFont valueFont = typeFont(TypeRole::labelLarge);
        valueFont.setWeight(QFont::Bold);
        QFont labelFont = typeFont(TypeRole::labelSmall);
        labelFont.setPixelSize(9);
        const int valueHeight = QFontMetrics(valueFont).height();
        p.setPen(m_color);
        p.setFont(valueFont);
        p.drawText(QRect(0, spacing::xs, width(), valueHeight), Qt::AlignCenter, m_value);
        p.setFont(labelFont);
        p.drawText(QRect(0, spacing::xs + valueHeight, width(), height() - valueHeight - spacing::xs),
                   Qt::AlignHCenter | Qt::AlignTop, m_label);
    }
    m_painted.paintOn(*this);
}

// These changes can leave the size as it was, in which case the kept picture would go on showing
// the old font or direction.
void SeasonStatPill::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange ||
        event->type() == QEvent::StyleChange)
        m_painted.drop();
    QFrame::changeEvent(event);
}

SeasonArcChart::SeasonArcChart(const std::vector<SeasonSpan>& spans, int year, QWidget* parent)
    : QWidget(parent)
    , m_counts(seasonArcCounts(spans, year))
    , m_initials(AppLocalizations::ofOrTemplate(parent).seasonReviewMonthInitials().split(
          u' ', Qt::SkipEmptyParts)) {
    setObjectName(QStringLiteral("seasonArcChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A year without plantings gives a chart of no height that is also hidden below; otherwise 44
    // for the bars and 14 for the initials make 58.
    setFixedHeight(isEmpty() ? 0 : kArcBarsHeight + kArcLabelsHeight);
    setMinimumWidth(12 * 8);
    setVisible(!isEmpty());
}

// The array has twelve entries at all times, so the largest element exists and can be read without
// a check.
bool SeasonArcChart::isEmpty() const {
    return *std::max_element(m_counts.begin(), m_counts.end()) == 0;
}

void SeasonArcChart::paintEvent(QPaintEvent*) {
    // The tallest bar's count scales the others; leaving at zero also keeps the division below
    // from dividing by zero.
    const int peak = *std::max_element(m_counts.begin(), m_counts.end());
    if (peak == 0)
        return;
    const auto& s = activeColorScheme();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The colours and the direction are compared at each paint, which is why changeEvent need not
    // listen for a change of direction.
    const std::array<QRgb, 2> colors{s.primary.rgba(), s.outline.rgba()};
    // Twelve antialiased bars and their initials, drawn once a size, colour and direction.
    if (QPixmap* picture =
            m_painted.redraw(*this, m_paintedColors != colors || m_paintedRightToLeft != rtl)) {
        m_paintedColors = colors;
        m_paintedRightToLeft = rtl;
        QPainter p(picture);
        p.setLayoutDirection(layoutDirection());
        p.setRenderHint(QPainter::Antialiasing);
        const double gap = 2;
        // Twelve bars share what eleven gaps leave: at a width of 142, (142 − 22) / 12 = 10 per
        // bar.
        const double bar = (width() - 11 * gap) / 12;
        QFont font = typeFont(TypeRole::labelSmall);
        font.setPixelSize(8);
        p.setFont(font);
        for (int m = 0; m < 12; ++m) {
            const int slot = rtl ? 11 - m : m;
            const double x = slot * (bar + gap);
            // With a peak of 4, a month of 1 gets 44 × 1 / 4 = 11 pixels and the peak month the
            // full 44.
            const double h = kArcBarsHeight * double(m_counts[std::size_t(m)]) / peak;
            if (h > 0) {
                QPainterPath path;
                // The rounded shape reaches 2 pixels below the base line and the clip cuts that
                // off, so the top corners are round and the foot is straight.
                path.addRoundedRect(QRectF(x, kArcBarsHeight - h, bar, h + 2), 2, 2);
                // The clip is undone after the bar; left in place it would hide the initial drawn
                // below the base line.
                p.save();
                p.setClipRect(QRectF(x, 0, bar, kArcBarsHeight));
                p.fillPath(path, seasonAlpha(s.primary, 180));
                p.restore();
            }
            p.setPen(s.outline);
            // value() gives an empty text when the translation holds fewer than twelve initials,
            // where an index would fail.
            p.drawText(QRectF(x, kArcBarsHeight, bar, kArcLabelsHeight), Qt::AlignCenter,
                       m_initials.value(m));
        }
    }
    m_painted.paintOn(*this);
}

void SeasonArcChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_painted.drop();
    QWidget::changeEvent(event);
}

// The maximum is taken from the member, since the parameter has been moved from by then. This
// relies on m_entries being declared before m_max.
ActivityHeatmap::ActivityHeatmap(QMap<QString, int> entriesByDay, int year, QWidget* parent)
    : QWidget(parent)
    , m_entries(std::move(entriesByDay))
    , m_first(heatmapFirstDay(year))
    , m_max(heatmapMaxPerDay(m_entries)) {
    setObjectName(QStringLiteral("activityHeatmap"));
    setFixedHeight(kHeatmapHeight);
    setMinimumWidth(kHeatmapWeeks * 4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

std::vector<HeatmapCell> ActivityHeatmap::cells() const {
    // Full size (10 and 2) when it fits, else smaller cells in the same proportion.
    const double pitch = std::min(kHeatmapCell + kHeatmapGap, double(width() + kHeatmapGap) / kHeatmapWeeks);
    // The width is counted with one gap more because the last column has none after it. At 634,
    // 636 / 53 is the full pitch of 12; at 316, 318 / 53 = 6 halves both, giving cells of 5 and
    // gaps of 1.
    const double scale = pitch / (kHeatmapCell + kHeatmapGap);
    return heatmapCells(m_entries, m_max, m_first, kHeatmapCell * scale, kHeatmapGap * scale,
                        layoutDirection() == Qt::RightToLeft, width());
}

void ActivityHeatmap::paintEvent(QPaintEvent*) {
    const auto& s = activeColorScheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const HeatmapCell& c : cells()) {
        // A day without entries gets an opaque surface colour, so the grid stays visible where
        // nothing was written.
        p.setBrush(c.alpha == 0 ? s.surfaceContainerHighest : seasonAlpha(s.primary, c.alpha));
        p.drawRoundedRect(c.rect, 2, 2);
    }
}

SeasonDomainCard::SeasonDomainCard(const QString& icon, const QString& title, bool tappable, QWidget* parent)
    : QFrame(parent)
    , m_title(title)
    , m_tappable(tappable) {
    const auto& s = activeColorScheme();
    setObjectName(QStringLiteral("seasonDomainCard"));
    setAccessibleName(title);
    setSurfaceRole(this, SurfaceRole::container);
    if (tappable) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    column->setSpacing(spacing::m);
    auto* header = new QHBoxLayout;
    header->setSpacing(spacing::s);
    header->addWidget(Icons::label(icon, 16, s.primary, this));
    QLabel* heading = typeLabel(title, TypeRole::labelSmall, s.primary, this, true);
    heading->setObjectName(QStringLiteral("seasonDomainTitle"));
    QFont f = heading->font();
    f.setWeight(QFont::DemiBold);
    heading->setFont(f);
    spaceLetters(heading, 1.1);
    header->addWidget(heading);
    header->addStretch(1);
    if (tappable) {
        // The arrow is chosen once, at construction, from either the card's or the application's
        // direction.
        QLabel* arrow = Icons::label(layoutDirection() == Qt::RightToLeft || QGuiApplication::isRightToLeft()
                                         ? QStringLiteral("arrow_back_ios")
                                         : QStringLiteral("arrow_forward_ios"),
                                     12, s.outline, this);
        // hasArrow() finds the arrow by this name.
        arrow->setObjectName(QStringLiteral("seasonDomainArrow"));
        header->addWidget(arrow);
    }
    column->addLayout(header);
    m_body = new QVBoxLayout;
    m_body->setSpacing(spacing::s);
    column->addLayout(m_body);
}

bool SeasonDomainCard::hasArrow() const {
    return findChild<QLabel*>(QStringLiteral("seasonDomainArrow")) != nullptr;
}

// The one gate for mouse, keyboard and direct calls: a card that is not tappable emits nothing.
void SeasonDomainCard::tap() {
    if (m_tappable)
        Q_EMIT tapped();
}

void SeasonDomainCard::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the card, after dragging off it, does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QFrame::mouseReleaseEvent(event);
}

void SeasonDomainCard::keyPressEvent(QKeyEvent* event) {
    // A handled key ends here; other keys go on to the base class, which lets the parent widget
    // have them.
    if (m_tappable &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space))
        return tap();
    QFrame::keyPressEvent(event);
}

} // namespace vd
