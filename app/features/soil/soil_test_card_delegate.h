#pragma once

#include <QStyledItemDelegate>

namespace vd {

// A soil test row as a card: a round avatar with a flask, the sample label over its summary
// (three lines when the lab recommended a grade, else two). Mirrors right to left.
class SoilTestCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vd
