#pragma once

#include "shared/ui_metrics.h"

#include <QStyledItemDelegate>

namespace vd {

// Paints the hive list's rows: a yard's header (pin, name, "· n") and a hive's card (avatar, name,
// three lines, the attention chip and a chevron), mirrored for right-to-left. Every card has one
// height and every header another, so neither a width nor a new summary lays the list out again.
// The chip's tooltip gives its reasons.
class HiveCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit HiveCardDelegate(QObject* parent = nullptr);

    // The gap below each row but the last.
    static constexpr int kRowGap = spacing::s;
    // The heights of a card and of a header, with the gap below.
    static int cardHeight();
    static int headerHeight();
    // Where a card's chip is drawn, for its text (none without a chip).
    static QRect chipRect(const QRect& row, const QString& text, Qt::LayoutDirection direction);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    void paintHeader(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintCard(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

// A hive card's rounded surface, as the hive list and the archived hives draw it: raised under the
// pointer, framed while it has the focus.
void paintHiveCardSurface(QPainter* painter, const QStyleOptionViewItem& option, const QRect& card);

} // namespace vd
