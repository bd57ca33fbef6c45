#include "features/tasks/task_list_view.h"

#include "features/tasks/reminder_list_model.h"
#include "features/tasks/reminder_tile_delegate.h"
#include "shared/surface_role.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace vd {

TaskListView::TaskListView(QWidget* parent)
    : QListView(parent)
    , m_delegate(new ReminderTileDelegate(this)) {
    setObjectName(QStringLiteral("taskList"));
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Laid out in one pass: the model gives no more rows than the ones read and a bounded number
    // of empty ones, and a layout in batches starts from the top again, losing the scroll position.
    setUniformItemSizes(false);
    setLayoutMode(QListView::SinglePass);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    verticalScrollBar()->setSingleStep(24);
    viewport()->setAutoFillBackground(false);
    setClearList(this, true);
}

void TaskListView::setTileModel(ReminderListModel* model) {
    m_model = model;
    setModel(model);
    connect(model, &ReminderListModel::rowLayoutChanged, this, [this](const QString& id) {
        const int row = m_model->rowOf(id);
        if (row >= 0)
            Q_EMIT m_delegate->sizeHintChanged(m_model->index(row));
    });
    // The delegate measures a tile again when its texts change; rows kept as they were cost
    // nothing to lay out again.
    connect(model, &ReminderListModel::allRowsLayoutChanged, this, [this] { scheduleDelayedItemsLayout(); });
}

void TaskListView::setBottomRoom(int pixels) {
    setViewportMargins(0, 0, 0, pixels);
}

void TaskListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // A list view re-lays its rows on a width change only when it wraps item text itself; our
    // tiles wrap inside the delegate, so their heights at the old width would overlap.
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
}

void TaskListView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (m_model && m_model->rowCount() > 0 && indexAt(QPoint(viewport()->width() / 2, 1)).isValid())
        Q_EMIT tilesPainted();
}

void TaskListView::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier));
    if (menuKey && currentIndex().isValid()) {
        const QRect rect = visualRect(currentIndex());
        Q_EMIT menuKeyPressed(currentIndex(), viewport()->mapToGlobal(rect.center()));
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace vd
