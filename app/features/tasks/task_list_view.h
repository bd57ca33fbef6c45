#pragma once

#include <QListView>

namespace vd {

class ReminderListModel;
class ReminderTileDelegate;

// The list of task tiles: pixel scrolling, room at the bottom for the floating "New task" button,
// and the menu key opening the current tile's menu. Tiles are re-measured when the width changes,
// as bodies wrap anew.
class TaskListView : public QListView {
    Q_OBJECT
public:
    explicit TaskListView(QWidget* parent = nullptr);

    void setTileModel(ReminderListModel* model);
    ReminderListModel* tileModel() const { return m_model; }
    ReminderTileDelegate* tileDelegate() const { return m_delegate; }
    void setBottomRoom(int pixels);

Q_SIGNALS:
    void menuKeyPressed(const QModelIndex& index, const QPoint& globalPosition);
    // A paint that drew tiles (the rows laid out).
    void tilesPainted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ReminderListModel* m_model = nullptr;
    ReminderTileDelegate* m_delegate;
};

} // namespace vd
