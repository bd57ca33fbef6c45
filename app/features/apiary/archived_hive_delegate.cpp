#include "features/apiary/archived_hive_delegate.h"

#include "features/apiary/hive_card_delegate.h"

#include "features/apiary/archived_hive_list_model.h"
#include "shared/delegate_line.h"
#include "shared/icons.h"
#include "shared/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vd {

ArchivedHiveDelegate::ArchivedHiveDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

int ArchivedHiveDelegate::rowHeight() {
    return iconRowHeight() + kRowGap;
}

QSize ArchivedHiveDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), rowHeight()};
}

void ArchivedHiveDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const ColorScheme& s = activeColorScheme();
    const Qt::LayoutDirection dir = option.direction;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setLayoutDirection(dir);
    const QRect card(option.rect.x(), option.rect.y(), option.rect.width(), rowHeight() - kRowGap);
    paintHiveCardSurface(painter, option, card);
    drawIconRow(painter, card, dir, QStringLiteral("inventory_2"), s.primary,
                index.data(Qt::DisplayRole).toString(),
                index.data(ArchivedHiveListModel::SubtitleRole).toString());
    painter->restore();
}

} // namespace vd
