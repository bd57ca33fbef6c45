#pragma once

#include "shared/ui_metrics.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStyledItemDelegate>
#include <memory>
#include <unordered_map>
#include <vector>

class QAbstractItemView;
class QTextDocument;

class QPainter;

namespace vd {

class ReminderListModel;
struct Reminder;

// Paints one reminder as a card: the status icon, the title, the body (its summary with "More
// details" when long, links underlined), the date line, the place tag and, for an open reminder,
// the menu button. Clicks on the menu button, on "More details" and on a link are reported.
class ReminderTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Where the parts of one tile lie, in the view's coordinates.
    struct TileLayout {
        QRect card, icon, title, body, more, date, tag, menu;
        int height = 0;
    };

    // No tile is shorter: its gap to the next and its padding, above and below.
    static constexpr int kShortestTile = spacing::s + 2 * spacing::m;

    explicit ReminderTileDelegate(QAbstractItemView* view);
    ~ReminderTileDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    TileLayout layoutFor(const QRect& rect, const QModelIndex& index) const;

    // A layout of the view's rows from the top, as a list view makes one: a row never measured
    // whose top lies at or past `bottom` stands at the mean height of the rows measured before it
    // until measured, so a view does not wait on rows it does not show. The end says whether any
    // row stood so.
    void beginEstimatedLayout(int bottom);
    bool endEstimatedLayout();
    // Whether the row is measured at the view's width as it is now; measures it if not.
    bool isMeasured(const QModelIndex& index) const;
    void measure(const QModelIndex& index) const;
    // The body as shown now (summary or whole text), laid out for `width`.
    std::unique_ptr<QTextDocument> bodyDocument(const QModelIndex& index, int width) const;

Q_SIGNALS:
    void menuRequested(const QModelIndex& index, const QPoint& globalPosition);
    void linkActivated(const QString& link);

private:
    const ReminderListModel* modelOf(const QModelIndex& index) const;
    QString shownBody(const QModelIndex& index) const;
    bool isOpen(const Reminder& reminder) const;

    // A tile measured once: its parts at the view's left top and its body laid out, with what they
    // were measured from, so a change of any of it measures again.
    struct Measured {
        int width = 0;
        bool rtl = false, open = false, expanded = false;
        QString title, body, tag, moreLabel;
        QFont titleFont, bodyFont;
        QColor link;
        TileLayout layout;
        std::unique_ptr<QTextDocument> document; // null for a tile without a body
    };
    const Measured& measured(const QModelIndex& index, int width) const;
    // What a row is measured from, and its measure if one for just that is kept.
    Measured keyOf(const QModelIndex& index, int width) const;
    static bool sameKey(const Measured& a, const Measured& b);
    int exactHeight(const QModelIndex& index, int width) const;

    QPointer<QAbstractItemView> m_view;
    // Painting a tile lays its texts out again otherwise; a list paints the same tiles over and over.
    mutable std::unordered_map<QString, Measured> m_measured;
    struct UnreadHeight {
        int width = -1;
        QFont font;
        int height = 0;
    };
    mutable UnreadHeight m_unreadHeight;
    struct EstimatedLayout {
        bool on = false;
        int bottom = 0;
        qint64 y = 0;           // the top of the next row
        qint64 measuredSum = 0; // of the rows measured in this layout
        int measuredRows = 0;
        bool estimated = false;
    };
    mutable EstimatedLayout m_estimated;
    // An antialiased card outline costs more to stroke than the rest of a tile, and a copy of a
    // whole card costs a blend of every pixel: only the corners are drawn once and copied, the
    // straight edges and the inside are filled.
    struct Corners {
        QRgb fill = 0, border = 0;
        qreal ratio = 1;
        QPixmap pixmap; // a card just larger than its four corners
    };
    bool paintCard(QPainter* p, const QRect& card, const QColor& fill, const QPen& border) const;
    mutable std::vector<Corners> m_corners;
};

} // namespace vd
