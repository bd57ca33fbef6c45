#include "features/tasks/task_list_view.h"

#include "features/tasks/reminder_list_model.h"
#include "features/tasks/reminder_tile_delegate.h"
#include "shared/surface_role.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <utility>

namespace vd {

TaskListView::TaskListView(QWidget* parent)
    : QListView(parent)
    , m_delegate(new ReminderTileDelegate(this))
    , m_measureTimer(new QTimer(this)) {
    m_measureTimer->setSingleShot(true);
    // Not at once: a turn of the events between, so what the list waits on lands without delay.
    m_measureTimer->setInterval(4);
    connect(m_measureTimer, &QTimer::timeout, this, &TaskListView::measureOwedRows);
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
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &TaskListView::showScrollBarIfSure);
    connect(model, &QAbstractItemModel::modelReset, this, &TaskListView::showScrollBarIfSure);
}

// Rows that cannot fit however short their tiles are keep the scroll bar shown before they are
// laid out: shown only after a layout, it narrows the view and every tile is measured again.
void TaskListView::showScrollBarIfSure() {
    constexpr int kShortestTile = ReminderTileDelegate::kShortestTile;
    const qint64 rows = m_model ? m_model->rowCount() : 0;
    const Qt::ScrollBarPolicy policy =
        rows * kShortestTile > viewport()->height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (policy != verticalScrollBarPolicy())
        setVerticalScrollBarPolicy(policy);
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
    if (event->size().height() != event->oldSize().height())
        showScrollBarIfSure();
}

void TaskListView::doItemsLayout() {
    if (std::exchange(m_exactNext, false)) {
        QListView::doItemsLayout();
        m_rowsOwed = false;
        return;
    }
    m_delegate->beginEstimatedLayout(verticalOffset() + viewport()->height());
    QListView::doItemsLayout();
    m_rowsOwed = m_delegate->endEstimatedLayout();
    m_owedFrom = 0;
    // After the paint that follows, or soon if the list is not painted.
    if (m_rowsOwed)
        m_measureTimer->start();
}

void TaskListView::measureOwedRows() {
    if (!m_rowsOwed || !model())
        return;
    // A few rows a turn, so a tap or a scroll is not kept waiting behind them.
    constexpr int kRowsATurn = 16;
    const int rows = model()->rowCount(rootIndex());
    for (int measured = 0; m_owedFrom < rows && measured < kRowsATurn; ++m_owedFrom) {
        const QModelIndex index = model()->index(m_owedFrom, 0, rootIndex());
        if (!m_delegate->isMeasured(index)) {
            m_delegate->measure(index);
            ++measured;
        }
    }
    if (m_owedFrom < rows) {
        m_measureTimer->start();
        return;
    }
    // Laid out again at the measured heights, the top row shown where it was.
    const QModelIndex top = indexAt(QPoint(viewport()->width() / 2, 0));
    const int topY = top.isValid() ? visualRect(top).top() : 0;
    m_exactNext = true;
    doItemsLayout();
    if (top.isValid())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + visualRect(top).top() - topY);
    viewport()->update();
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
