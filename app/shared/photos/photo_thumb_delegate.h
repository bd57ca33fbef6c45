#pragma once

// Paints one thumbnail of the photo strip: a 90 px square with 6 px corners, the image scaled to
// cover it; a grey square with a broken-image mark when the file is missing or unreadable.

#include <QStyledItemDelegate>

namespace vd {

class PhotoThumbDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kSide = 90;
    static constexpr int kRadius = 6;
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vd
