#pragma once

#include "shared/ui_metrics.h"

#include <QStyledItemDelegate>

namespace vd {

// Paints an archived hive's row as the list tiles look: the archive box, the name over the reason
// and day, and a chevron that points the reading way, mirrored for right-to-left. Every row has one
// height, so neither a width nor a new window lays the list out again.
class ArchivedHiveDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ArchivedHiveDelegate(QObject* parent = nullptr);

    // The gap below each row.
    static constexpr int kRowGap = spacing::s;
    // A row's height, with the gap below.
    static int rowHeight();

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vd
