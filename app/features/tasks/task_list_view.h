#pragma once

#include <QListView>

class QTimer;

namespace vd {

class ReminderListModel;
class ReminderTileDelegate;

// The list of task tiles: pixel scrolling, room at the bottom for the floating "New task" button,
// and the menu key opening the current tile's menu. Tiles are re-measured when the width changes,
// as bodies wrap anew. A layout measures the rows down to the viewport's bottom and lets the
// others stand at an estimate; they are measured a few at a time just after its paint, then laid out
// again with the top row shown kept where it was.
class TaskListView : public QListView {
    Q_OBJECT
public:
    explicit TaskListView(QWidget* parent = nullptr);

    void setTileModel(ReminderListModel* model);
    ReminderListModel* tileModel() const { return m_model; }
    ReminderTileDelegate* tileDelegate() const { return m_delegate; }
    void setBottomRoom(int pixels);
    void doItemsLayout() override;
    // Whether every row stands at its measured height (rows past the shown ones are measured
    // after the paint that follows a layout).
    bool isMeasuredWhole() const { return !m_rowsOwed; }

Q_SIGNALS:
    void menuKeyPressed(const QModelIndex& index, const QPoint& globalPosition);
    // A paint that drew tiles (the rows laid out).
    void tilesPainted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void measureOwedRows();
    void showScrollBarIfSure();

    ReminderListModel* m_model = nullptr;
    bool m_rowsOwed = false;  // rows past the shown ones stand at an estimate
    bool m_exactNext = false; // the next layout measures every row
    int m_owedFrom = 0;       // the next row to measure after a paint
    ReminderTileDelegate* m_delegate;
    QTimer* m_measureTimer;
};

} // namespace vd
