#include "features/plants/plant_list_model.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/plant_names/public/regional_crop_names.h"
#include "features/plants/plant_labels.h"
#include "features/plants/plant_style.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "shared/icons.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextDocument>
#include <algorithm>

namespace vd {

// ---- model

PlantListModel::PlantListModel(QObject* parent)
    : QAbstractListModel(parent) {}

void PlantListModel::setFetcher(std::function<bool()> canFetch, std::function<void()> fetch) {
    m_canFetch = std::move(canFetch);
    m_fetch = std::move(fetch);
}

bool PlantListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_canFetch && m_canFetch();
}

void PlantListModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid() && m_fetch)
        m_fetch();
}

int PlantListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_groups.size());
}

QVariant PlantListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto& g = m_groups[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return g.front().displayName();
    case KeyRole:
        return m_keys[static_cast<std::size_t>(index.row())];
    default:
        return {};
    }
}

// Runs of removed or added rows go to the view as one change each; a tile that stays and changed
// is one dataChanged. Tiles that stay but come in another order reset the model.
void PlantListModel::setGroups(std::vector<PlantingGroup> groups, std::vector<int> counts) {
    if (counts.size() != groups.size()) {
        counts.clear();
        for (const auto& g : groups)
            counts.push_back(static_cast<int>(g.size()));
    }
    std::vector<QString> keys;
    keys.reserve(groups.size());
    for (const auto& g : groups)
        keys.push_back(g.empty() ? QString() : groupKeyOf(g.front()));

    // Rows that went away, from the end so the indexes stay right.
    const QSet<QString> kept(keys.begin(), keys.end());
    for (int last = static_cast<int>(m_keys.size()) - 1; last >= 0; --last) {
        if (kept.contains(m_keys[static_cast<std::size_t>(last)]))
            continue;
        int first = last;
        while (first > 0 && !kept.contains(m_keys[static_cast<std::size_t>(first - 1)]))
            --first;
        beginRemoveRows({}, first, last);
        m_keys.erase(m_keys.begin() + first, m_keys.begin() + last + 1);
        m_groups.erase(m_groups.begin() + first, m_groups.begin() + last + 1);
        m_counts.erase(m_counts.begin() + first, m_counts.begin() + last + 1);
        endRemoveRows();
        last = first;
    }
    // The rows left must be in the new order; otherwise start over.
    const QSet<QString> present(m_keys.begin(), m_keys.end());
    std::vector<QString> survivors;
    survivors.reserve(m_keys.size());
    for (const auto& k : keys)
        if (present.contains(k))
            survivors.push_back(k);
    if (survivors != m_keys) {
        beginResetModel();
        m_groups = std::move(groups);
        m_keys = std::move(keys);
        m_counts = std::move(counts);
        endResetModel();
        return;
    }
    // New rows at their places, a run at a time.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i < m_keys.size() && m_keys[i] == keys[i])
            continue;
        std::size_t end = i + 1;
        while (end < keys.size() && !present.contains(keys[end]))
            ++end;
        beginInsertRows({}, static_cast<int>(i), static_cast<int>(end) - 1);
        m_keys.insert(m_keys.begin() + static_cast<std::ptrdiff_t>(i),
                      keys.begin() + static_cast<std::ptrdiff_t>(i),
                      keys.begin() + static_cast<std::ptrdiff_t>(end));
        m_groups.insert(m_groups.begin() + static_cast<std::ptrdiff_t>(i),
                        std::make_move_iterator(groups.begin() + static_cast<std::ptrdiff_t>(i)),
                        std::make_move_iterator(groups.begin() + static_cast<std::ptrdiff_t>(end)));
        m_counts.insert(m_counts.begin() + static_cast<std::ptrdiff_t>(i),
                        counts.begin() + static_cast<std::ptrdiff_t>(i),
                        counts.begin() + static_cast<std::ptrdiff_t>(end));
        endInsertRows();
        i = end - 1;
    }
    // Rows whose plantings changed.
    for (std::size_t row = 0; row < groups.size(); ++row) {
        if (!present.contains(keys[row]) || (m_groups[row] == groups[row] && m_counts[row] == counts[row]))
            continue;
        m_groups[row] = std::move(groups[row]);
        m_counts[row] = counts[row];
        const QModelIndex changed = index(static_cast<int>(row));
        Q_EMIT dataChanged(changed, changed);
    }
}

// ---- tile geometry

namespace {

constexpr int kPlantGap = 4;
constexpr int kPadH = 12;
constexpr int kPadV = 10;
constexpr int kPlantAvatar = 40;
constexpr int kTitleHeight = 24;
constexpr int kLineHeight = 19;
constexpr int kGroupRowHeight = 36;

const QString kPin = QStringLiteral("📍 ");

struct TileLines {
    bool namesLine = false;
    bool locationLine = false; // single tiles only
    bool dateLine = false;     // single tiles only
};

std::optional<QString> latinOnlyLine(const PlantingListItem& item) {
    const auto& latin = item.crop->latinName;
    if (latin && !latin->isEmpty() && *latin != item.crop->name)
        return latin;
    return std::nullopt;
}

TileLines linesOf(const PlantingGroup& group) {
    const PlantingListItem& first = group.front();
    TileLines lines;
    lines.namesLine = !first.isUnspecifiedVariety() || latinOnlyLine(first).has_value();
    if (group.size() == 1) {
        lines.locationLine = first.displayLocation(plantTexts().plantsGpsPin()).has_value();
        lines.dateLine = true;
    }
    return lines;
}

int headerHeight(const PlantingGroup& group) {
    const TileLines l = linesOf(group);
    const int lines = int(l.namesLine) + int(l.locationLine) + int(l.dateLine);
    return std::max(kPlantAvatar, kTitleHeight + lines * kLineHeight) + 2 * kPadV;
}

int tileHeight(const PlantingGroup& group) {
    int h = headerHeight(group);
    if (group.size() > 1)
        h += static_cast<int>(group.size()) * kGroupRowHeight + kPadV / 2;
    return h + kPlantGap;
}

// A rect laid out left to right, mirrored inside `bounds` for right-to-left.
QRect visual(const QRect& logical, const QRect& bounds, Qt::LayoutDirection direction) {
    return QStyle::visualRect(direction, bounds, logical);
}

void drawText(QPainter* p, const QRect& logical, const QRect& bounds, Qt::LayoutDirection dir,
              const QString& text, const QFont& font, const QColor& color, bool strike = false) {
    QFont f = font;
    f.setStrikeOut(strike);
    p->setFont(f);
    p->setPen(color);
    const QRect r = visual(logical, bounds, dir);
    const QString elided = QFontMetrics(f).elidedText(text, Qt::ElideRight, r.width());
    p->drawText(r, int(QStyle::visualAlignment(dir, Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine,
                elided);
}

// The names line for a named variety: the crop's display name and, in grey italics, the latin name.
void drawNames(QPainter* p, const QRect& logical, const QRect& bounds, Qt::LayoutDirection dir,
               const PlantingListItem& item, const QString& region) {
    const auto& s = activeColorScheme();
    if (item.isUnspecifiedVariety()) {
        QFont f = typeFont(TypeRole::bodySmall);
        f.setItalic(true);
        drawText(p, logical, bounds, dir, latinOnlyLine(item).value_or(QString()), f, s.outline);
        return;
    }
    std::optional<QString> latin;
    if (item.variety->latinName && !item.variety->latinName->isEmpty())
        latin = item.variety->latinName;
    else if (item.crop->latinName && !item.crop->latinName->isEmpty())
        latin = item.crop->latinName;
    const QString name = cropDisplayName(item.crop->name, region);
    const QFont nameFont = typeFont(TypeRole::bodySmall);
    const int nameWidth = std::min(QFontMetrics(nameFont).horizontalAdvance(name) + 2, logical.width());
    drawText(p, QRect(logical.x(), logical.y(), nameWidth, logical.height()), bounds, dir, name, nameFont,
             s.onSurface);
    if (!latin)
        return;
    QFont italic = nameFont;
    italic.setItalic(true);
    const int gap = QFontMetrics(nameFont).horizontalAdvance(QStringLiteral("  "));
    const QRect rest(logical.x() + nameWidth + gap, logical.y(), logical.width() - nameWidth - gap,
                     logical.height());
    if (rest.width() > 12)
        drawText(p, rest, bounds, dir, *latin, italic, s.outline);
}

QString titleOf(const PlantingListItem& item, const QString& region) {
    return item.isUnspecifiedVariety() ? cropDisplayName(item.crop->name, region) : item.variety->name;
}

struct Badge {
    QString text;
    QColor background;
    QColor foreground;
};

std::optional<Badge> badgeOf(const PlantingListItem& item, bool single) {
    const auto& s = activeColorScheme();
    const auto& t = plantTexts();
    if (item.planting.status == PlantingStatus::planned)
        // The primary container: the secondary one is all but the card's own colour.
        return Badge{t.plantsBadgePlanned(), s.primaryContainer, s.onPrimaryContainer};
    if (item.planting.status != PlantingStatus::archived)
        return std::nullopt;
    if (single && item.planting.archivedReason && isPlantDeath(*item.planting.archivedReason))
        return Badge{t.plantsBadgeDied(), s.errorContainer, s.onErrorContainer};
    return Badge{t.plantsBadgeArchived(), s.surfaceVariant, s.onSurfaceVariant};
}

} // namespace

// ---- delegate

PlantTileDelegate::PlantTileDelegate(std::function<QString()> region,
                                     std::function<void(const QString&)> onOpen, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_region(std::move(region))
    , m_onOpen(std::move(onOpen)) {}

QString PlantTileDelegate::dateLabel(const QDateTime& date, DatePrecision precision, PlantingStatus status) {
    QString text;
    switch (precision) {
    case DatePrecision::day:
        text = DateFormats::format(date, DateFormats::Skeleton::yMMMd);
        break;
    case DatePrecision::month:
        text = DateFormats::format(date, DateFormats::Skeleton::yMMM);
        break;
    case DatePrecision::year:
        text = QString::number(date.date().year());
        break;
    }
    const auto& t = plantTexts();
    return status == PlantingStatus::planned ? t.plantsPlannedForDate(text) : t.plantsPlantedDate(text);
}

QString PlantTileDelegate::ageSuffix(const QDateTime& started, const QDateTime& now) {
    const qint64 days = std::max<qint64>(0, (now.toSecsSinceEpoch() - started.toSecsSinceEpoch()) / 86'400);
    const qint64 years = days / 365;
    if (years <= 0)
        return {};
    return QStringLiteral("  \u00B7  ") + plantTexts().plantsAgeYears(static_cast<int>(years));
}

QSize PlantTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const PlantListModel*>(index.model());
    if (!model)
        return QStyledItemDelegate::sizeHint(option, index);
    return {option.rect.width(), tileHeight(model->group(index.row()))};
}

QString PlantTileDelegate::plantingAt(const PlantingGroup& group, const QRect& tile, const QPoint& point) {
    if (group.size() == 1)
        return group.front().planting.id;
    const int y = point.y() - tile.top() - headerHeight(group);
    if (y < 0)
        return {};
    const auto row = static_cast<std::size_t>(y / kGroupRowHeight);
    return row < group.size() ? group[row].planting.id : QString();
}

bool PlantTileDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* list = qobject_cast<const PlantListModel*>(model);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!list || mouse->button() != Qt::LeftButton || !m_onOpen)
        return false;
    const QString id = plantingAt(list->group(index.row()), option.rect, mouse->position().toPoint());
    if (id.isEmpty())
        return false;
    m_onOpen(id);
    return true;
}

void PlantTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const auto* model = qobject_cast<const PlantListModel*>(index.model());
    if (!model)
        return;
    const PlantingGroup& group = model->group(index.row());
    const PlantingListItem& first = group.front();
    const auto& s = activeColorScheme();
    const auto& t = plantTexts();
    const QString region = m_region ? m_region() : QString();
    const Qt::LayoutDirection dir = option.direction;
    const bool archived = first.planting.status == PlantingStatus::archived;
    const bool planned = first.planting.status == PlantingStatus::planned;
    const bool single = group.size() == 1;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(0, 0, 0, -kPlantGap);
    QColor tone = planned ? s.surfaceVariant : archived ? s.surface : s.surfaceContainer;
    if (option.state & QStyle::State_MouseOver)
        tone = tone.darker(104);
    QPainterPath path;
    path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), radius::medium, radius::medium);
    painter->fillPath(path, tone);
    if (archived) {
        painter->setPen(QPen(s.surfaceVariant, 1));
        painter->drawPath(path);
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(s.primary, 2));
        painter->drawPath(path);
    }

    // Leading avatar.
    const int headerH = headerHeight(group);
    const QRect avatar(card.x() + kPadH, card.y() + (single ? (headerH - kPlantAvatar) / 2 : kPadV),
                       kPlantAvatar, kPlantAvatar);
    const QRect avatarV = visual(avatar, card, dir);
    painter->setPen(Qt::NoPen);
    painter->setBrush(archived ? s.surfaceVariant : s.primaryContainer);
    painter->drawEllipse(avatarV);
    const QPixmap icon = Icons::pixmap(plantUseIconName(first.crop->plantUse), 24,
                                       archived ? s.outline : s.onPrimaryContainer);
    painter->drawPixmap(avatarV.center() - QPoint(12, 12), icon);

    // Trailing: chevron (single) or the count pill (group).
    const int trailing = single ? 24 : 84;
    const QRect trail(card.right() - kPadH - trailing + 1, card.y() + kPadV, trailing, kTitleHeight);
    if (single) {
        const QPixmap chevron = Icons::pixmap(dir == Qt::RightToLeft ? QStringLiteral("chevron_left")
                                                                     : QStringLiteral("chevron_right"),
                                              20, s.outline);
        const QRect cv = visual(QRect(trail.x(), card.y() + (headerH - 20) / 2, 20, 20), card, dir);
        painter->drawPixmap(cv.topLeft(), chevron);
    } else {
        const QString count = t.plantsSpots(model->tileCount(index.row()));
        const QFont f = typeFont(TypeRole::labelMedium);
        const int w = std::min(trailing, QFontMetrics(f).horizontalAdvance(count) + 16);
        const QRect pill =
            visual(QRect(trail.right() - w + 1, trail.y() + 2, w, kTitleHeight - 4), card, dir);
        painter->setBrush(s.secondaryContainer);
        painter->drawRoundedRect(pill, 10, 10);
        painter->setFont(f);
        painter->setPen(s.onSecondaryContainer);
        painter->drawText(pill, Qt::AlignCenter, count);
    }

    // Text column.
    const int textX = avatar.right() + 1 + kPadH;
    const int textW = trail.x() - spacing::s - textX;
    int y = card.y() + kPadV;
    if (single) {
        const TileLines l = linesOf(group);
        const int lines = int(l.namesLine) + int(l.locationLine) + int(l.dateLine);
        y = card.y() + (headerH - (kTitleHeight + lines * kLineHeight)) / 2;
    }
    const QString title = titleOf(first, region);
    const QFont titleFont = typeFont(TypeRole::titleMedium);
    const auto badge = badgeOf(first, single);
    const QFont badgeFont = typeFont(TypeRole::labelSmall);
    const int badgeW = badge ? QFontMetrics(badgeFont).horizontalAdvance(badge->text) + 12 : 0;
    const int titleW =
        std::min(QFontMetrics(titleFont).horizontalAdvance(title) + 2, textW - (badge ? badgeW + 8 : 0));
    drawText(painter, QRect(textX, y, titleW, kTitleHeight), card, dir, title, titleFont,
             archived ? s.outline : s.onSurface, archived);
    if (badge) {
        const QRect b = visual(QRect(textX + titleW + 8, y + 4, badgeW, kTitleHeight - 8), card, dir);
        painter->setPen(Qt::NoPen);
        painter->setBrush(badge->background);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->drawRoundedRect(QRectF(b), b.height() / 2.0, b.height() / 2.0);
        painter->setFont(badgeFont);
        painter->setPen(badge->foreground);
        painter->drawText(b, Qt::AlignCenter, badge->text);
    }
    y += kTitleHeight;
    const TileLines l = linesOf(group);
    if (l.namesLine) {
        drawNames(painter, QRect(textX, y, textW, kLineHeight), card, dir, first, region);
        y += kLineHeight;
    }
    if (l.locationLine) {
        drawText(painter, QRect(textX, y, textW, kLineHeight), card, dir,
                 kPin + first.displayLocation(t.plantsGpsPin()).value_or(QString()),
                 typeFont(TypeRole::bodySmall), s.onSurfaceVariant);
        y += kLineHeight;
    }
    if (l.dateLine) {
        const Planting& p = first.planting;
        QString date = dateLabel(asPropertyTime(p.startedDate), p.startedDatePrecision, p.status);
        date += ageSuffix(p.startedDate, propertyNow());
        drawText(painter, QRect(textX, y, textW, kLineHeight), card, dir, date, typeFont(TypeRole::bodySmall),
                 s.outline);
    }

    // Group rows: those on screen only (a tile of hundreds is taller than the view).
    if (!single) {
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        const QRect shown = view ? view->viewport()->rect() : option.rect;
        int rowY = card.y() + headerH;
        // The same look in every row; rows started on one day (a bed sown in one go) share their
        // date's text and width.
        const QPixmap pin = Icons::pixmap(QStringLiteral("place"), 18, s.outline);
        const QPixmap chevron = Icons::pixmap(dir == Qt::RightToLeft ? QStringLiteral("chevron_left")
                                                                     : QStringLiteral("chevron_right"),
                                              18, s.outline);
        const QFont small = typeFont(TypeRole::bodySmall);
        const QFont body = typeFont(TypeRole::bodyMedium);
        struct DateShown {
            QDate day;
            DatePrecision precision;
            PlantingStatus status;
            QString text;
            int width;
        };
        std::optional<DateShown> last;
        for (const auto& item : group) {
            const QRect row(card.x() + kPadH, rowY, card.width() - 2 * kPadH, kGroupRowHeight);
            if (row.bottom() < shown.top() || row.top() > shown.bottom()) {
                rowY += kGroupRowHeight;
                continue;
            }
            // The one-pixel line from the row's left to its right, square ends and all, as the
            // rectangle it covers: stroked, it took longer than the rest of the row.
            const QRect line = visual(QRect(row.x(), row.y(), row.width(), 1), card, dir);
            painter->fillRect(QRectF(line.left() - 0.5, line.top() - 0.5, line.width(), 1.0),
                              s.surfaceVariant);
            painter->drawPixmap(visual(QRect(row.x(), row.y() + 9, 18, 18), card, dir).topLeft(), pin);
            const Planting& p = item.planting;
            const QDateTime started = asPropertyTime(p.startedDate);
            if (!last || last->day != started.date() || last->precision != p.startedDatePrecision ||
                last->status != p.status) {
                QString text = dateLabel(started, p.startedDatePrecision, p.status);
                const int width = QFontMetrics(small).horizontalAdvance(text);
                last = DateShown{started.date(), p.startedDatePrecision, p.status, std::move(text), width};
            }
            const QString& date = last->text;
            const int dateW = std::min(last->width + 4, row.width() / 2);
            const int chevronX = row.right() - 18;
            const int locX = row.x() + 18 + spacing::s;
            const int locW = chevronX - spacing::s - dateW - spacing::s - locX;
            const auto location = item.displayLocation(t.plantsGpsPin());
            drawText(painter, QRect(locX, row.y(), locW, kGroupRowHeight), card, dir,
                     location.value_or(t.plantsLocationNotSet()), body, location ? s.onSurface : s.outline);
            drawText(painter, QRect(chevronX - spacing::s - dateW, row.y(), dateW, kGroupRowHeight), card,
                     dir, date, small, s.outline);
            painter->drawPixmap(visual(QRect(chevronX, row.y() + 9, 18, 18), card, dir).topLeft(), chevron);
            rowY += kGroupRowHeight;
        }
    }
    painter->restore();
}

} // namespace vd
