/*
 * Paints the plots' timeline as a ruler of months above one bar per plot, and reports clicks on
 * the rows. setBoard() turns the board into rows and time fractions, relayout() turns those into
 * rectangles for the current width, and painting, tool tips and the rectangle getters read them.
 * Rectangles are stored for left-to-right and mirrored by shown() on use. Whatever reads them
 * calls ensureLayout() first, since the width may have changed since the last layout.
 */
#include "features/planning/plot_timeline_chart.h"

#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/accent_hues.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <set>
#include <utility>

namespace vd {

namespace {
constexpr int kHeader = 20;
// Space between the ruler and the first row; rulerHeight() includes it, so painting and hit
// testing start the rows at the same height.
constexpr int kGapBelowRuler = 8;
constexpr qreal kPillPadding = 8;

QFont semiBold(TypeRole role) {
    QFont f = typeFont(role);
    f.setWeight(QFont::DemiBold);
    return f;
}

// The locale comes from the localizations of `view`. Midnight is only filler: the formatter is
// given a date and time, and the skeletons used here show just the month or the month and day.
QString monthDay(const QObject* view, const QDate& date, DateFormats::Skeleton skeleton) {
    return DateFormats::formatIn(AppLocalizations::ofOrTemplate(view).localeName(),
                                 QDateTime(date, QTime(0, 0)), skeleton);
}
} // namespace

PlotTimelineChart::PlotTimelineChart(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("plotTimelineChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
}

// Each fill is paired with the "on" tone of the same hue, used for the icon or text that goes with
// it. Change a hue in both functions of a pair.
QColor PlotTimelineChart::occupiedColor(bool dark) {
    return accentColor(AccentHue::pink, AccentTone::fill, dark);
}
QColor PlotTimelineChart::onOccupiedColor(bool dark) {
    return accentColor(AccentHue::pink, AccentTone::onFill, dark);
}
QColor PlotTimelineChart::reservedColor(bool dark) {
    return accentColor(AccentHue::violet, AccentTone::fill, dark);
}
QColor PlotTimelineChart::onReservedColor(bool dark) {
    return accentColor(AccentHue::violet, AccentTone::onFill, dark);
}

QString PlotTimelineChart::heatText() {
    return AppLocalizations::ofOrTemplate().planningHeatMayHaveFinished();
}

// Moves a text left just enough to end at the right edge. In a width of 600, a text 30 wide at 580
// would end at 610 and so starts at 570; at 560 it fits and stays. A text wider than the whole
// width starts at 0.
qreal PlotTimelineChart::clampedTickLeft(const QFontMetricsF& metrics, const QString& text, qreal width,
                                         qreal left) {
    const qreal w = metrics.horizontalAdvance(text);
    return left + w > width ? std::max<qreal>(0, width - w) : left;
}

void PlotTimelineChart::setBoard(const PlotTimelineBoard& board, const QDate& today) {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_today = today;
    const auto& l10n = AppLocalizations::ofOrTemplate(this);
    m_header = QStringLiteral("TODAY · ") + monthDay(this, today, DateFormats::Skeleton::MMMd);
    // Positions are kept as fractions of the track, which depend on the dates alone, so a resize
    // can lay the ruler out again without the board.
    m_monthFractions.clear();
    for (const QDate& d : PlotTimelineTracks::monthStarts(today))
        m_monthFractions.emplace_back(d, PlotTimelineTracks::fraction(today, d));
    m_frostFraction = PlotTimelineTracks::frostLineFraction(board.frostLine, today);
    m_rows.clear();
    // The rows are about to be replaced, so a remembered press could point at a different plot or
    // past the end.
    m_pressedRow = -1;
    for (const auto& plot : board.plots) {
        Row row;
        row.id = plot.id;
        row.name = plot.name;
        // There may be no entry for a plot, in which case `entry` is null; the crop names below
        // are read only after checking it.
        const auto* entry = board.entryFor(plot.id);
        row.track = PlotTimelineTracks::track(entry, board.reservedIn(plot.id), today);
        // The crops line names what the bar shows: the reserved crops over a reserved bar, the
        // growing ones otherwise.
        std::set<QString> names;
        // The set sorts the names and drops repeats: occupants Bean, Apple and Bean give "Apple,
        // Bean".
        if (row.track.kind == PlotTrackKind::reserved)
            names.insert(row.track.reservedCrops.begin(), row.track.reservedCrops.end());
        else if (entry)
            for (const auto& o : entry->occupants)
                names.insert(o.cropName);
        row.crops = QStringList(names.begin(), names.end()).join(QStringLiteral(", "));
        switch (row.track.kind) {
        case PlotTrackKind::reserved:
        case PlotTrackKind::timingUnknown:
            // A reserved bar carries no text; it is painted with an icon, and its crops appear in
            // the crops line and the tool tip.
            row.label =
                row.track.kind == PlotTrackKind::timingUnknown ? t.planningTimingUnknown() : QString();
            break;
        case PlotTrackKind::overdue:
            row.label = l10n.plantsPlotTimelineOverdueLabel(QString::number(row.track.overdueDays));
            break;
        case PlotTrackKind::occupied:
            // An occupied track must come with a free date, as it is dereferenced without a check.
            row.label = l10n.plantsPlotTimelineFreeLabel(
                monthDay(this, *row.track.freeDate, DateFormats::Skeleton::MMMd));
            break;
        case PlotTrackKind::open:
            row.label = t.planningOpenNow();
            break;
        }
        m_rows.push_back(std::move(row));
    }
    // The layout has to be redone by hand because ensureLayout() notices only a change of width.
    // The size hint depends on the number of rows and on the frost strip, so the parent layout is
    // told as well.
    relayout();
    updateGeometry();
    update();
}

// The frost label has a strip of its own, present only when there is a frost line. The rows move
// down by that strip, so this height must be used wherever a row's position is computed.
int PlotTimelineChart::rulerHeight() const {
    return kHeader + kStrip + (m_frostFraction ? kStrip : 0) + kGapBelowRuler;
}

QSize PlotTimelineChart::sizeHint() const {
    // The gap is counted after the last row too. relayout() and rowAt() use the same step of row
    // height plus gap, and the three have to change together.
    return {640, rulerHeight() + int(m_rows.size()) * (kRowHeight + kRowGap)};
}

QSize PlotTimelineChart::minimumSizeHint() const {
    // Leaves at least 120 pixels of track beside the label column. The height is the full one, as
    // the rows do not shrink.
    return {kTrackLeft + 120, sizeHint().height()};
}

void PlotTimelineChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void PlotTimelineChart::ensureLayout() const {
    // A hidden widget gets its resize event only when it is shown, so the stored rectangles can
    // belong to an older width. The cast lets the const getters refresh them; relayout() records
    // the new width, so the next call returns at once.
    if (m_laidOutWidth != width())
        const_cast<PlotTimelineChart*>(this)->relayout();
}

void PlotTimelineChart::relayout() {
    const auto& t = AppLocalizations::ofOrTemplate();
    m_laidOutWidth = this->width();
    const qreal width = this->width();
    // Kept at 1 or more so that a widget narrower than the label column does not give the tracks a
    // negative width.
    const qreal trackWidth = std::max<qreal>(1, width - kTrackLeft);
    const QFontMetricsF small(typeFont(TypeRole::labelSmall));
    m_months.clear();
    for (const auto& [date, f] : m_monthFractions) {
        const QString text = monthDay(this, date, DateFormats::Skeleton::MMM);
        // The fraction is clamped to the track before it becomes pixels: with a track 400 wide,
        // 0.25 lies 100 past kTrackLeft, and a date before the start sits exactly on it. The text
        // may then still be pulled left to fit.
        const qreal left =
            clampedTickLeft(small, text, width, kTrackLeft + std::clamp(f, 0.0, 1.0) * trackWidth);
        m_months.push_back({text, QRectF(left, kHeader, small.horizontalAdvance(text), kStrip)});
    }
    // Cleared first, so that a board without a frost line does not keep the label of the previous
    // one.
    m_frost.reset();
    if (m_frostFraction) {
        const QString text = t.planningAvgFrost();
        const qreal left = clampedTickLeft(small, text, width,
                                           kTrackLeft + std::clamp(*m_frostFraction, 0.0, 1.0) * trackWidth);
        m_frost = Tick{text, QRectF(left, kHeader + kStrip, small.horizontalAdvance(text), kStrip)};
    }
    const QFontMetricsF label(semiBold(TypeRole::labelMedium));
    qreal y = rulerHeight();
    for (auto& row : m_rows) {
        row.nameRect = QRectF(0, y + 2, kLabelColumn, 18);
        row.cropsRect = QRectF(0, y + 20, kLabelColumn, 16);
        row.track_ = QRectF(kTrackLeft, y, trackWidth, kRowHeight);
        const qreal barTop = y + (kRowHeight - kBarHeight) / 2.0;
        // Only occupied rows fill these in. Resetting them keeps a row's old label or heat area
        // from surviving a new layout.
        row.labelRect = {};
        row.heatRect = {};
        switch (row.track.kind) {
        case PlotTrackKind::reserved:
        case PlotTrackKind::timingUnknown:
            row.bar = QRectF(kTrackLeft, barTop, trackWidth, kBarHeight);
            break;
        case PlotTrackKind::overdue:
        case PlotTrackKind::open:
            // These two are pills sized to their text, not spans of time: a label 60 wide gives a
            // pill of 76, with 8 of padding at each end.
            row.bar =
                QRectF(kTrackLeft, barTop, label.horizontalAdvance(row.label) + 2 * kPillPadding, kBarHeight);
            break;
        case PlotTrackKind::occupied: {
            // Here the length does mean time: the bar runs from today to the free date. The
            // fraction is used as given, so it has to lie between 0 and 1 already.
            row.bar = QRectF(kTrackLeft, barTop, row.track.fraction * trackWidth, kBarHeight);
            const qreal w = label.horizontalAdvance(row.label);
            const qreal icon = row.track.heat ? 18 : 0;
            // The label follows the bar after a gap of 6, plus 18 when there is a heat icon. For a
            // bar ending at 400 the text starts at 424 and the icon, 14 wide, covers 406 to 420.
            qreal textLeft = row.bar.right() + 6 + icon;
            // Past the right edge: pulled left to fit, the heat icon staying just before it.
            textLeft = clampedTickLeft(label, row.label, width, textLeft);
            if (row.track.heat)
                row.heatRect = QRectF(textLeft - icon, barTop + 3, 14, 14);
            row.labelRect = QRectF(textLeft, barTop, w, kBarHeight);
            break;
        }
        }
        y += kRowHeight + kRowGap;
    }
}

// Mirrors a rectangle across the widget for right-to-left layouts: in a width of 640, one from 100
// to 150 moves to 490 to 540. A null rectangle is returned as it is, so callers can still tell
// that a row has no such part.
QRectF PlotTimelineChart::shown(const QRectF& r) const {
    if (layoutDirection() != Qt::RightToLeft || r.isNull())
        return r;
    return QRectF(width() - r.right(), r.top(), r.width(), r.height());
}

// The result is in the widget's own coordinates, already mirrored. Like the two getters below, it
// throws for a row that does not exist.
QRectF PlotTimelineChart::trackRect(int row) const {
    ensureLayout();
    return shown(m_rows.at(std::size_t(row)).track_);
}
QRectF PlotTimelineChart::barRect(int row) const {
    ensureLayout();
    return shown(m_rows.at(std::size_t(row)).bar);
}
QRectF PlotTimelineChart::barLabelRect(int row) const {
    ensureLayout();
    return shown(m_rows.at(std::size_t(row)).labelRect);
}

std::vector<QRectF> PlotTimelineChart::monthLabelRects() const {
    ensureLayout();
    std::vector<QRectF> out;
    for (const auto& t : m_months)
        out.push_back(shown(t.rect));
    return out;
}

std::optional<QRectF> PlotTimelineChart::frostLabelRect() const {
    ensureLayout();
    if (!m_frost)
        return std::nullopt;
    return shown(m_frost->rect);
}

void PlotTimelineChart::paintHatch(QPainter& p, const QRectF& r) const {
    const auto& s = activeColorScheme();
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(r, 6, 6);
    p.setClipPath(clip);
    p.fillRect(r, s.surfaceContainerHigh);
    p.setPen(QPen(s.outlineVariant, 2));
    const qreal h = r.height();
    // The lines rise to the right at 45 degrees, 7 apart. Starting one bar height before the left
    // edge covers the top left corner too; the clip cuts off what falls outside the rounded bar.
    for (qreal x = -h; x < r.width(); x += 7)
        p.drawLine(QPointF(r.left() + x, r.bottom()), QPointF(r.left() + x + h, r.top()));
    p.restore();
}

// Leaves its pen and brush set on the painter, so the code that follows has to choose its own.
void PlotTimelineChart::paintPill(QPainter& p, const QRectF& r, const QColor& fill, const QColor& text,
                                  const QString& label) const {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(text);
    p.drawText(r, Qt::AlignCenter, label);
}

void PlotTimelineChart::paintEvent(QPaintEvent* event) {
    ensureLayout();
    const auto& s = activeColorScheme();
    const bool dark = s.dark;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int textAlign = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;

    QFont header = typeFont(TypeRole::labelMedium);
    header.setBold(true);
    p.setFont(header);
    p.setPen(s.primary);
    p.drawText(shown(QRectF(0, 0, width(), kHeader)), textAlign, m_header);

    p.setFont(typeFont(TypeRole::labelSmall));
    p.setPen(s.onSurfaceVariant);
    for (const auto& t : m_months)
        p.drawText(shown(t.rect), Qt::AlignLeft | Qt::AlignVCenter, t.text);
    if (m_frost) {
        p.setPen(s.primary);
        p.drawText(shown(m_frost->rect), Qt::AlignLeft | Qt::AlignVCenter, m_frost->text);
    }

    const QFont nameFont = semiBold(TypeRole::bodyMedium);
    const QFont cropFont = typeFont(TypeRole::bodySmall);
    const QFont labelFont = semiBold(TypeRole::labelMedium);
    const QRectF exposed = event->rect();
    for (const auto& row : m_rows) {
        // Only the rows in view: a garden of hundreds of plots paints a screenful.
        if (row.track_.bottom() < exposed.top() || row.track_.top() > exposed.bottom())
            continue;
        p.setFont(nameFont);
        p.setPen(s.onSurface);
        const QRectF name = shown(row.nameRect);
        p.drawText(name, textAlign,
                   QFontMetricsF(nameFont).elidedText(row.name, Qt::ElideRight, name.width()));
        if (!row.crops.isEmpty()) {
            p.setFont(cropFont);
            p.setPen(s.outline);
            const QRectF crops = shown(row.cropsRect);
            p.drawText(crops, textAlign,
                       QFontMetricsF(cropFont).elidedText(row.crops, Qt::ElideRight, crops.width()));
        }
        const QRectF bar = shown(row.bar);
        // The bars are drawn without an outline. The cases that write text set a pen again
        // afterwards, and the next row starts by setting its own for the name.
        p.setPen(Qt::NoPen);
        p.setFont(labelFont);
        switch (row.track.kind) {
        case PlotTrackKind::reserved:
            p.setBrush(reservedColor(dark));
            p.drawRoundedRect(bar, 6, 6);
            p.drawPixmap(
                QPointF(bar.left() + 8, bar.top() + 3),
                Icons::pixmap(QStringLiteral("event"), 14, onReservedColor(dark), devicePixelRatioF()));
            break;
        case PlotTrackKind::timingUnknown:
            paintHatch(p, bar);
            p.setPen(s.onSurfaceVariant);
            p.drawText(bar, Qt::AlignCenter, row.label);
            break;
        case PlotTrackKind::overdue:
            paintPill(p, bar, s.errorContainer, s.onErrorContainer, row.label);
            break;
        case PlotTrackKind::open:
            paintPill(p, bar, s.primaryContainer, s.onPrimaryContainer, row.label);
            break;
        case PlotTrackKind::occupied:
            p.setBrush(occupiedColor(dark));
            p.drawRoundedRect(bar, 6, 6);
            if (row.track.heat)
                p.drawPixmap(
                    shown(row.heatRect).topLeft(),
                    Icons::pixmap(QStringLiteral("local_fire_department"), 14, s.error, devicePixelRatioF()));
            p.setPen(onOccupiedColor(dark));
            p.drawText(shown(row.labelRect), Qt::AlignLeft | Qt::AlignVCenter, row.label);
            break;
        }
    }
}

int PlotTimelineChart::rowAt(const QPoint& pos) const {
    const int y = pos.y() - rulerHeight();
    // Positions above the rows must be refused before dividing: integer division rounds towards
    // zero, so -5 would otherwise count as row 0.
    if (y < 0 || pos.x() < 0 || pos.x() >= width())
        return -1;
    const int row = y / (kRowHeight + kRowGap);
    // The remainder is the distance from the top of the row. At or beyond the row height it falls
    // in the gap below, which belongs to no plot.
    if (row >= rowCount() || y % (kRowHeight + kRowGap) >= kRowHeight)
        return -1;
    return row;
}

void PlotTimelineChart::mousePressEvent(QMouseEvent* event) {
    // Another button clears the remembered row, so a left press followed by a right one does not
    // activate the plot.
    m_pressedRow = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    QWidget::mousePressEvent(event);
}

void PlotTimelineChart::mouseReleaseEvent(QMouseEvent* event) {
    // Taken and reset in one step, so each press can activate a plot once at most, wherever it is
    // released.
    const int pressed = std::exchange(m_pressedRow, -1);
    // A press dragged onto another row opens nothing.
    if (event->button() == Qt::LeftButton && pressed >= 0 && rowAt(event->position().toPoint()) == pressed)
        Q_EMIT plotActivated(m_rows.at(std::size_t(pressed)).id);
    QWidget::mouseReleaseEvent(event);
}

bool PlotTimelineChart::event(QEvent* event) {
    // Handled here because the tip depends on what lies under the pointer: a reserved bar names
    // its crops, and a heat icon explains itself. The stored areas are mirrored before the test,
    // as the pointer position is in what the user sees.
    if (event->type() == QEvent::ToolTip) {
        ensureLayout();
        const auto* help = static_cast<QHelpEvent*>(event);
        for (const auto& row : m_rows) {
            if (row.track.kind == PlotTrackKind::reserved && shown(row.bar).contains(help->pos())) {
                QToolTip::showText(help->globalPos(),
                                   AppLocalizations::ofOrTemplate(this).plantsPlotTimelineReservedLabel(
                                       row.track.reservedCrops.join(QStringLiteral(", "))),
                                   this);
                return true;
            }
            if (row.track.heat && shown(row.heatRect).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), heatText(), this);
                return true;
            }
        }
        // Nowhere with a tip: one still showing from another bar is hidden, and ignoring the event
        // tells Qt that no tip was shown.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

} // namespace vd
