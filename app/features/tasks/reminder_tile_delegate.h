#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QStyledItemDelegate>
#include <memory>

class QAbstractItemView;
class QTextDocument;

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

    explicit ReminderTileDelegate(QAbstractItemView* view);
    ~ReminderTileDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    TileLayout layoutFor(const QRect& rect, const QModelIndex& index) const;
    // The body as shown now (summary or whole text), laid out for `width`.
    std::unique_ptr<QTextDocument> bodyDocument(const QModelIndex& index, int width) const;
    // Forgets the measured height of a reminder's tile (its text or expansion changed).
    void forget(const QString& reminderId);
    void forgetAll();

Q_SIGNALS:
    void menuRequested(const QModelIndex& index, const QPoint& globalPosition);
    void linkActivated(const QString& link);

private:
    const ReminderListModel* modelOf(const QModelIndex& index) const;
    QString shownBody(const QModelIndex& index) const;
    bool isOpen(const Reminder& reminder) const;

    QPointer<QAbstractItemView> m_view;
    mutable QHash<QString, std::pair<int, int>> m_heights; // reminder id → (width, height)
};

} // namespace vd
