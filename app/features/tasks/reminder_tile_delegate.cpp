/*
 * Measures, paints and handles clicks on reminder tiles, all from one set of rectangles, so what
 * is clicked is what was painted. measured() lays a tile out at the origin and caches the result
 * by reminder id; layoutFor() moves a copy of it to the tile's place for paint() and
 * editorEvent(), while sizeHint() takes just the height. Between beginEstimatedLayout() and
 * endEstimatedLayout(), sizeHint() may guess the heights of rows past a given bottom, and
 * measure() can later fill in an exact one. Card corners are cached as small pixmaps, because
 * antialiased rounded rectangles are costly to draw for every tile.
 */
#include "features/tasks/reminder_tile_delegate.h"

#include "features/tasks/reminder_list_model.h"
#include "features/tasks/task_texts.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>
#include <climits>
#include <cmath>

namespace vd {

namespace {

constexpr int kMarginH = spacing::l;
constexpr int kTileGap = spacing::s;
constexpr int kTilePadding = spacing::m;
// Ties the public constant to the paddings used here: changing either one alone stops the build.
static_assert(ReminderTileDelegate::kShortestTile == kTileGap + 2 * kTilePadding);
constexpr int kTileIconSize = 24;
constexpr int kMenuSize = 40;
constexpr int kTagHeight = 22;
constexpr int kTagIcon = 12;

QFont titleFont() {
    QFont f = typeFont(TypeRole::bodyLarge);
    f.setWeight(QFont::Medium);
    return f;
}
QFont moreFont() {
    QFont f = typeFont(TypeRole::labelMedium);
    f.setWeight(QFont::DemiBold);
    return f;
}
QFont tagFont() {
    QFont f = typeFont(TypeRole::labelSmall);
    f.setWeight(QFont::DemiBold);
    return f;
}

QString statusIcon(ReminderStatus status) {
    switch (status) {
    case ReminderStatus::pending:
        return QStringLiteral("notifications_active");
    case ReminderStatus::fired:
        return QStringLiteral("notifications");
    case ReminderStatus::completed:
        return QStringLiteral("check_circle");
    case ReminderStatus::dismissed:
        return QStringLiteral("highlight_off");
    case ReminderStatus::snoozed:
        return QStringLiteral("snooze");
    }
    return QStringLiteral("notifications");
}

bool isOverdue(const Reminder& r) {
    // A snoozed reminder is not overdue even when its time has passed, although isOpen() counts it
    // as open.
    return (r.status == ReminderStatus::pending || r.status == ReminderStatus::fired) &&
           r.scheduledFor < Clock::now();
}

// Text takes its reading order from its own first strong letter (an English title in an Arabic
// window keeps its full stop at the end) and the side it starts from from the window.
QTextOption tileTextOption(bool rtl, QTextOption::WrapMode wrap) {
    // AlignAbsolute keeps left and right literal; without it, text that runs right to left would
    // flip the side chosen from the window.
    QTextOption option(Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setWrapMode(wrap);
    return option;
}

void drawTileText(QPainter* p, const QRect& rect, const QString& text, bool rtl,
                  Qt::Alignment vertical = Qt::AlignTop, QTextOption::WrapMode wrap = QTextOption::NoWrap) {
    QTextOption option = tileTextOption(rtl, wrap);
    option.setAlignment(option.alignment() | vertical);
    p->drawText(QRectF(rect), text, option);
}

QRect mirrored(bool rtl, const QRect& bounds, const QRect& r) {
    // In right-to-left, the distance to one edge becomes the distance to the other: in bounds 400
    // wide from 0, a part at x 16 and 24 wide lands at x 360.
    return QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, bounds, r);
}

} // namespace

ReminderTileDelegate::ReminderTileDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_view(view) {
    // Without tracking, moves arrive only while a button is held, and editorEvent() could not show
    // the hand cursor on hover.
    view->setMouseTracking(true);
}

ReminderTileDelegate::~ReminderTileDelegate() = default;

const ReminderListModel* ReminderTileDelegate::modelOf(const QModelIndex& index) const {
    // Null for an index of another model or an invalid one. The entry points layoutFor(),
    // sizeHint(), paint(), isMeasured() and measure() check for that; the helpers behind them,
    // such as keyOf() and measured(), rely on it having been done.
    return qobject_cast<const ReminderListModel*>(index.model());
}

bool ReminderTileDelegate::isOpen(const Reminder& r) const {
    return r.status == ReminderStatus::pending || r.status == ReminderStatus::fired ||
           r.status == ReminderStatus::snoozed;
}

QString ReminderTileDelegate::shownBody(const QModelIndex& index) const {
    const auto* model = modelOf(index);
    const Reminder& r = model->reminderAt(index.row());
    const QString body = r.body.value_or(QString()).trimmed();
    if (model->isExpanded(index.row()))
        return body;
    // A body that has no summary is shown whole even when collapsed.
    return bodySummary(body).value_or(body);
}

std::unique_ptr<QTextDocument> ReminderTileDelegate::bodyDocument(const QModelIndex& index, int width) const {
    const ColorScheme& s = activeColorScheme();
    auto doc = std::make_unique<QTextDocument>();
    // The document's own margin would push the body out of line with the title and add to the
    // measured height.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(typeFont(TypeRole::bodyMedium));
    const QString html = linkifiedHtml(shownBody(index));
    // Only links are styled; a body without one is spared parsing the rule.
    if (html.contains(QLatin1String("<a ")))
        doc->setDefaultStyleSheet(
            QStringLiteral("a { color: %1; text-decoration: underline; }").arg(s.primary.name()));
    doc->setDefaultTextOption(tileTextOption(m_view && m_view->layoutDirection() == Qt::RightToLeft,
                                             QTextOption::WrapAtWordBoundaryOrAnywhere));
    // The style sheet must be set before this, since it applies only to HTML set afterwards. The
    // width follows so that size() reports the height of the wrapped text.
    doc->setHtml(html);
    doc->setTextWidth(width);
    return doc;
}

ReminderTileDelegate::Measured ReminderTileDelegate::keyOf(const QModelIndex& index, int rectWidth) const {
    const auto* model = modelOf(index);
    const Reminder& r = model->reminderAt(index.row());
    const bool expanded = model->isExpanded(index.row());
    const auto& texts = AppLocalizations::ofOrTemplate();
    // Holds everything that shapes the layout or is baked into the body document, such as the link
    // colour. Things that only paint() uses, like the highlight or the date text, stay out, so
    // their changes cost no new measuring. Anything new that affects size belongs both here and in
    // sameKey(), or tiles keep a stale layout.
    return Measured{.width = rectWidth,
                    .rtl = m_view && m_view->layoutDirection() == Qt::RightToLeft,
                    .open = isOpen(r),
                    .expanded = expanded,
                    .title = r.title,
                    .body = r.body.value_or(QString()).trimmed(),
                    .tag = model->propertyLabel(index.row()),
                    .moreLabel = expanded ? texts.tasksShowLess() : texts.tasksMoreDetails(),
                    .titleFont = titleFont(),
                    .bodyFont = typeFont(TypeRole::bodyMedium),
                    .link = activeColorScheme().primary,
                    .layout = {},
                    .document = nullptr};
}

bool ReminderTileDelegate::sameKey(const Measured& a, const Measured& b) {
    return a.width == b.width && a.rtl == b.rtl && a.open == b.open && a.expanded == b.expanded &&
           a.title == b.title && a.body == b.body && a.tag == b.tag && a.moreLabel == b.moreLabel &&
           a.titleFont == b.titleFont && a.bodyFont == b.bodyFont && a.link == b.link;
}

const ReminderTileDelegate::Measured& ReminderTileDelegate::measured(const QModelIndex& index,
                                                                     int rectWidth) const {
    // The result refers into the cache, and a later call may clear the cache or lay the same entry
    // out again. Callers therefore copy the layout or use the document before measuring anything
    // else.
    const Reminder& r = modelOf(index)->reminderAt(index.row());
    Measured key = keyOf(index, rectWidth);

    // A list of thousands of rows measures only those it shows; keep no more than a few screens.
    constexpr std::size_t kKept = 512;
    // The cache is emptied as a whole when a new id would exceed 512 entries. This has to come
    // before the lookup below, which would otherwise hand out an entry that is then destroyed.
    if (m_measured.size() >= kKept && m_measured.find(r.id) == m_measured.end())
        m_measured.clear();
    Measured& m = m_measured[r.id];
    // A height of zero marks an entry that has not been laid out yet.
    if (m.layout.height > 0 && sameKey(m, key))
        return m;
    // The key comes with an empty layout and no document, so this also drops the old ones. Parts
    // the tile no longer has, such as the menu of a completed reminder, do not linger.
    m = std::move(key);
    const bool rtl = m.rtl;
    const bool open = m.open;
    const QString& body = m.body;
    const QString& tag = m.tag;
    const QString& moreLabel = m.moreLabel;
    const QFont& title = m.titleFont;

    TileLayout& l = m.layout;
    const QRect rect(0, 0, rectWidth, 0);
    const int left = rect.left() + kMarginH;
    const int right = rect.left() + rect.width() - kMarginH; // one past the card
    const int top = rect.top() + kTileGap / 2;
    const int contentLeft = left + kTilePadding + kTileIconSize + kTilePadding;
    // An open tile gives up 40 pixels of text width to the menu button, so completing a reminder
    // can change how its title wraps and how tall the tile is.
    const int contentRight = right - kTilePadding - (open ? kMenuSize : 0);
    // Keeps a usable text column in a very narrow view; the text may then run past the card.
    const int width = std::max(80, contentRight - contentLeft);

    const QFontMetrics titleMetrics(title);
    int y = top + kTilePadding;
    // Must wrap as paint() does, by words at this same width; otherwise the title would need more
    // or fewer lines than the space kept for it.
    const int titleHeight =
        titleMetrics.boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, r.title).height();
    l.title = QRect(contentLeft, y, width, titleHeight);
    l.icon = QRect(left + kTilePadding, y + (titleMetrics.height() - kTileIconSize) / 2, kTileIconSize,
                   kTileIconSize);
    if (open)
        l.menu = QRect(right - kTilePadding / 2 - kMenuSize, y + (titleMetrics.height() - kMenuSize) / 2,
                       kMenuSize, kMenuSize);
    y += titleHeight;

    if (!body.isEmpty()) {
        y += spacing::xs;
        m.document = bodyDocument(index, width);
        // Rounded up, so a height of 33.4 gets 34 pixels and the last line is not clipped.
        const int bodyHeight = int(std::ceil(m.document->size().height()));
        l.body = QRect(contentLeft, y, width, bodyHeight);
        y += bodyHeight;
        // Asked of the full body, not of what is shown, so the line stays under an expanded body
        // and can collapse it again.
        if (bodySummary(body)) {
            y += spacing::xs;
            const QFontMetrics more(moreFont());
            l.more = QRect(contentLeft, y, more.horizontalAdvance(moreLabel) + spacing::xs, more.height());
            y += more.height();
        }
    }
    y += spacing::xs;
    const QFontMetrics dateMetrics(typeFont(TypeRole::bodySmall));
    // One line high whatever the text, as paint() shortens the date to fit; that is why the date
    // need not be part of the key.
    l.date = QRect(contentLeft, y, width, dateMetrics.height());
    y += dateMetrics.height();

    if (!tag.isEmpty()) {
        y += spacing::s - 2;
        const int textWidth = QFontMetrics(tagFont()).horizontalAdvance(tag);
        l.tag =
            QRect(contentLeft, y,
                  std::min(width, spacing::s + kTagIcon + spacing::xs + textWidth + spacing::m), kTagHeight);
        y += kTagHeight;
    }
    y += kTilePadding;
    if (open)
        y = std::max(y, l.menu.bottom() + 1 + kTilePadding / 2);
    l.card = QRect(left, top, right - left, y - top);
    // Half the gap is kept above the card and half below, so two neighbouring cards stand a full
    // gap apart.
    l.height = y - rect.top() + kTileGap / 2;

    // Mirrored last, because everything above is worked out left to right. Parts the tile lacks
    // stay null, which paint() and editorEvent() take as absent.
    if (rtl) {
        const QRect bounds(rect.left(), rect.top(), rect.width(), l.height);
        for (QRect* part : {&l.card, &l.icon, &l.title, &l.body, &l.more, &l.date, &l.tag, &l.menu})
            if (!part->isNull())
                *part = mirrored(true, bounds, *part);
    }
    return m;
}

ReminderTileDelegate::TileLayout ReminderTileDelegate::layoutFor(const QRect& rect,
                                                                 const QModelIndex& index) const {
    if (!modelOf(index))
        return {};
    // Measured at the view's left top; a tile elsewhere is the same tile moved.
    TileLayout l = measured(index, rect.width()).layout;
    for (QRect* part : {&l.card, &l.icon, &l.title, &l.body, &l.more, &l.date, &l.tag, &l.menu})
        if (!part->isNull())
            part->translate(rect.topLeft());
    return l;
}

int ReminderTileDelegate::exactHeight(const QModelIndex& index, int width) const {
    if (index.row() >= int(modelOf(index)->reminders().size())) {
        // Rows not read yet all stand as one empty tile; a list lays out many of them.
        const QFont font = QGuiApplication::font();
        // The shared height is measured again only when the width or the application font changes,
        // which spares building a key for each of up to a thousand empty rows.
        if (m_unreadHeight.width != width || m_unreadHeight.font != font)
            m_unreadHeight = {width, font, measured(index, width).layout.height};
        return m_unreadHeight.height;
    }
    return measured(index, width).layout.height;
}

QSize ReminderTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!modelOf(index))
        return QStyledItemDelegate::sizeHint(option, index);
    // The viewport's width is what isMeasured() and measure() use too; a different width here
    // would make their cache entries miss.
    const int width = m_view ? m_view->viewport()->width() : option.rect.width();
    if (!m_estimated.on)
        return QSize(width, exactHeight(index, width));
    EstimatedLayout& e = m_estimated;
    int height = 0;
    // Rows are measured until their heights reach the bottom, then unmeasured ones take the mean
    // so far. With a bottom of 250 and heights of 80, 100 and 120, y is 300 after the third row
    // and the fourth is given 100. Requiring a measured row avoids dividing by zero. Since y just
    // adds up the calls, rows have to be asked for once each, from the top down.
    if (e.y >= e.bottom && e.measuredRows > 0 && !isMeasured(index)) {
        height = int(e.measuredSum / e.measuredRows);
        e.estimated = true;
    } else {
        height = exactHeight(index, width);
        // Rows past the bottom that are already in the cache, and rows not read yet, also come
        // here and count towards the mean.
        e.measuredSum += height;
        ++e.measuredRows;
    }
    e.y += height;
    return QSize(width, height);
}

void ReminderTileDelegate::beginEstimatedLayout(int bottom) {
    // Starts the sums afresh; sizeHint() keeps estimating until endEstimatedLayout() is called.
    m_estimated = EstimatedLayout{.on = true, .bottom = bottom};
}

bool ReminderTileDelegate::endEstimatedLayout() {
    // Read before the reset. True means at least one height was a guess, so the layout is not
    // exact yet.
    const bool estimated = m_estimated.estimated;
    m_estimated = {};
    return estimated;
}

bool ReminderTileDelegate::isMeasured(const QModelIndex& index) const {
    const auto* model = modelOf(index);
    if (!model || index.row() >= int(model->reminders().size()))
        return true; // one height stands for every row not read
    const auto it = m_measured.find(model->reminderAt(index.row()).id);
    // An entry laid out for another width, text or font counts as unmeasured, just as measured()
    // would lay it out again.
    return it != m_measured.end() && it->second.layout.height > 0 &&
           sameKey(it->second, keyOf(index, m_view ? m_view->viewport()->width() : it->second.width));
}

void ReminderTileDelegate::measure(const QModelIndex& index) const {
    // Called for its effect on the cache; the height itself is dropped.
    if (modelOf(index))
        exactHeight(index, m_view ? m_view->viewport()->width() : 0);
}

// The card as drawRoundedRect draws it: a one-pixel outline centred half a pixel inside the card.
void drawCard(QPainter* p, const QRectF& card, const QColor& fill, const QPen& border) {
    // Also draws the small card that paintCard() cuts its corners from, so both ways of painting
    // give the same look.
    p->setPen(border);
    p->setBrush(fill);
    p->drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius::medium, radius::medium);
}

bool ReminderTileDelegate::paintCard(QPainter* p, const QRect& card, const QColor& fill,
                                     const QPen& border) const {
    // A corner and the pixel where its arc meets the straight edge.
    constexpr int k = radius::medium + 2;
    // Returning false leaves the card unpainted and the caller draws it with drawCard(). That
    // happens at a scale of 1.5, for the wider outlines of highlighted and focused tiles, and for
    // cards too small to hold two corners side by side.
    const qreal ratio = p->device()->devicePixelRatioF();
    // Pieces line up pixel for pixel only at a whole scale, with an opaque one-pixel outline
    // covering the edge pixels whole.
    if (ratio != std::floor(ratio) || p->transform().type() > QTransform::TxTranslate ||
        border.widthF() != 1 || border.color().alpha() != 255 || card.width() < 2 * k + 1 ||
        card.height() < 2 * k + 1)
        return false;
    const Corners* corners = nullptr;
    for (const Corners& c : m_corners)
        if (c.fill == fill.rgba() && c.border == border.color().rgba() && c.ratio == ratio)
            corners = &c;
    if (!corners) {
        constexpr std::size_t kKept = 8;
        // The entry added first goes first, however recently it was used.
        if (m_corners.size() >= kKept)
            m_corners.erase(m_corners.begin());
        // Room for two corners and two pixels between them. With a radius of 12, k is 14, the
        // small card is 30 wide and its far corners start at 16.
        const QSize size(2 * k + 2, 2 * k + 2);
        QPixmap pixmap(size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        drawCard(&painter, QRectF(QPointF(0, 0), QSizeF(size)), fill, border);
        painter.end();
        m_corners.push_back({fill.rgba(), border.color().rgba(), ratio, std::move(pixmap)});
        corners = &m_corners.back();
    }
    const int x = card.x(), y = card.y(), w = card.width(), h = card.height();
    const int far = 2 * k + 2 - k; // where the small card's far corners start
    const auto piece = [&](int toX, int toY, int fromX, int fromY) {
        // The target is in logical units but the source is in the pixmap's own pixels, hence the
        // ratio: at a scale of 2, a corner of 14 is read as 28 pixels.
        p->drawPixmap(QPointF(toX, toY), corners->pixmap,
                      QRectF(fromX * ratio, fromY * ratio, k * ratio, k * ratio));
    };
    piece(x, y, 0, 0);
    piece(x + w - k, y, far, 0);
    piece(x, y + h - k, 0, far);
    piece(x + w - k, y + h - k, far, far);
    const QColor edge = border.color();
    p->fillRect(QRect(x + k, y, w - 2 * k, 1), edge);
    p->fillRect(QRect(x + k, y + h - 1, w - 2 * k, 1), edge);
    p->fillRect(QRect(x, y + k, 1, h - 2 * k), edge);
    p->fillRect(QRect(x + w - 1, y + k, 1, h - 2 * k), edge);
    // The three fills meet without overlapping, since a translucent tint laid twice would show as
    // a darker band. For a card 100 high with k = 14, they cover rows 1 to 13, 86 to 98 and 14 to
    // 85, while the outline takes rows 0 and 99.
    p->fillRect(QRect(x + k, y + 1, w - 2 * k, k - 1), fill);
    p->fillRect(QRect(x + k, y + h - k, w - 2 * k, k - 1), fill);
    p->fillRect(QRect(x + 1, y + k, w - 2, h - 2 * k), fill);
    return true;
}

void ReminderTileDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto* model = modelOf(index);
    if (!model)
        return;
    const Reminder& r = model->reminderAt(index.row());
    const ColorScheme& s = activeColorScheme();
    const auto& texts = AppLocalizations::ofOrTemplate();
    const bool rtl = m_view && m_view->layoutDirection() == Qt::RightToLeft;
    const TileLayout l = layoutFor(option.rect, index);
    const bool overdue = isOverdue(r);
    const bool highlighted = model->isHighlighted(index.row());

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QColor fill = (option.state & QStyle::State_MouseOver) ? s.surfaceContainerHigh : s.surfaceContainer;
    // Overdue wins over highlighted for the fill, at an opacity of 0.64 against 0.75, and both
    // replace the hover colour. A tile that is both still shows its highlight in the outline.
    if (overdue)
        fill = withAlpha(s.errorContainer, 0.4 + 0.6 * 0.4); // the tint over the card, kept readable
    else if (highlighted)
        fill = withAlpha(s.primaryContainer, 0.5 + 0.5 * 0.5);
    QPen border(highlighted ? s.primary : s.outlineVariant, highlighted ? 2 : 1);
    // The focus outline gives way to the highlight, so a highlighted tile looks the same with or
    // without focus.
    if (!highlighted && (option.state & QStyle::State_HasFocus))
        border = QPen(s.outline, 1.5);
    if (!paintCard(p, l.card, fill, border))
        drawCard(p, QRectF(l.card), fill, border);

    p->drawPixmap(l.icon,
                  Icons::pixmap(statusIcon(r.status), kTileIconSize,
                                r.status == ReminderStatus::completed ? s.primary : s.onSurfaceVariant));

    p->setFont(titleFont());
    p->setPen(s.onSurface);
    drawTileText(p, l.title, r.title, rtl, Qt::AlignTop, QTextOption::WordWrap); // as measured

    // layoutFor() has just laid this tile out at the same width, so this finds the cached
    // document. The pointer is used before anything else is measured.
    const QTextDocument* doc =
        l.body.isNull() ? nullptr : measured(index, option.rect.width()).document.get();
    if (doc) {
        p->save();
        p->translate(l.body.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        // The text colour is given at drawing time, so it can change without rebuilding the
        // document; the link colour comes from the document's style sheet instead.
        context.palette.setColor(QPalette::Text, s.onSurfaceVariant);
        context.clip = QRectF(0, 0, l.body.width(), l.body.height());
        doc->documentLayout()->draw(p, context);
        p->restore();
    }
    if (!l.more.isNull()) {
        p->setFont(moreFont());
        p->setPen(s.primary);
        drawTileText(p, l.more,
                     model->isExpanded(index.row()) ? texts.tasksShowLess() : texts.tasksMoreDetails(), rtl);
    }

    p->setFont(typeFont(TypeRole::bodySmall));
    p->setPen(overdue ? s.error : s.outline);
    const QString date = scheduleLabel(texts, r, model->showHijri());
    drawTileText(p, l.date, QFontMetrics(p->font()).elidedText(date, Qt::ElideRight, l.date.width()), rtl);

    if (!l.tag.isNull()) {
        p->setPen(Qt::NoPen);
        p->setBrush(s.secondaryContainer);
        p->drawRoundedRect(l.tag, kTagHeight / 2.0, kTagHeight / 2.0);
        // The tag's rectangle is already mirrored, but its contents are placed here, with the icon
        // on the leading side. QRect::right() is the last pixel inside, hence the + 1: with a
        // spacing of 8 and right() at 199, the icon covers 180 to 191 and leaves 8 pixels free.
        const int iconX = rtl ? l.tag.right() - spacing::s - kTagIcon + 1 : l.tag.left() + spacing::s;
        p->drawPixmap(QRect(iconX, l.tag.top() + (kTagHeight - kTagIcon) / 2, kTagIcon, kTagIcon),
                      Icons::pixmap(QStringLiteral("place"), kTagIcon, s.onSecondaryContainer));
        QRect text = l.tag.adjusted(spacing::s + kTagIcon + spacing::xs, 0, -spacing::s, 0);
        if (rtl)
            text = l.tag.adjusted(spacing::s, 0, -(spacing::s + kTagIcon + spacing::xs), 0);
        p->setFont(tagFont());
        p->setPen(s.onSecondaryContainer);
        drawTileText(p, text,
                     QFontMetrics(tagFont()).elidedText(model->propertyLabel(index.row()), Qt::ElideRight,
                                                        text.width()),
                     rtl, Qt::AlignVCenter);
    }

    if (!l.menu.isNull()) {
        const QRect glyph(l.menu.center().x() - 12, l.menu.center().y() - 12, 24, 24);
        p->drawPixmap(glyph, Icons::pixmap(QStringLiteral("more_vert"), 24, s.onSurfaceVariant));
    }
    p->restore();
}

bool ReminderTileDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Only releases and moves are handled here, which also makes the cast to QMouseEvent below
    // valid.
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseMove)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const TileLayout l = layoutFor(option.rect, index);
    QString link;
    // The anchor lookup wants document coordinates, so the body's corner is subtracted. For an
    // index of another model the layout is empty, so the body contains no point and measured() is
    // not reached.
    if (l.body.contains(at)) {
        if (const QTextDocument* doc = measured(index, option.rect.width()).document.get())
            link = doc->documentLayout()->anchorAt(QPointF(at - l.body.topLeft()));
    }
    if (event->type() == QEvent::MouseMove) {
        const bool active = l.menu.contains(at) || l.more.contains(at) || !link.isEmpty();
        if (m_view)
            m_view->viewport()->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Only the cursor changes; the move is left unhandled for the view.
        return false;
    }
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (l.menu.contains(at)) {
        // The button's outer bottom corner: the menu runs from there into the card.
        const bool rtl = m_view && m_view->layoutDirection() == Qt::RightToLeft;
        // QRect's right edge is its last pixel inside, so one is added to reach the outer corner;
        // the left edge needs no such step.
        const QPoint corner = rtl ? l.menu.bottomLeft() : l.menu.bottomRight() + QPoint(1, 0);
        Q_EMIT menuRequested(index, m_view ? m_view->viewport()->mapToGlobal(corner) : at);
        return true;
    }
    if (l.more.contains(at)) {
        // The change comes back through the model's signals; the new state no longer matches the
        // cached key, so the tile is measured again.
        if (auto* list = qobject_cast<ReminderListModel*>(model))
            list->toggleExpanded(index.row());
        return true;
    }
    if (!link.isEmpty()) {
        Q_EMIT linkActivated(link);
        return true;
    }
    // A click elsewhere on the tile is not consumed and stays with the view.
    return false;
}

} // namespace vd
