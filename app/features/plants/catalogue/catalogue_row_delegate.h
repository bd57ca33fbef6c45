#pragma once

#include <QStyledItemDelegate>

namespace vd {

// Paints a browser row: the crop's icon, its name with a "Growing" pill, and under it the
// subtitle with the native status and nutrient pills; a variety row ends in a chevron.
class CatalogueRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vd
