#include "features/apiary/hive_list_view.h"

#include "features/apiary/hive_card_delegate.h"
#include "features/apiary/hive_list_model.h"
#include "shared/surface_role.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <algorithm>

namespace vd {

HiveListView::HiveListView(QWidget* parent)
    : QListView(parent) {
    setObjectName(QStringLiteral("hiveList"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setClearList(this);
    setItemDelegate(new HiveCardDelegate(this));
    connect(this, &QListView::clicked, this, &HiveListView::openAt);
    setFixedHeight(0);
}

void HiveListView::setHiveModel(HiveListModel* model) {
    m_model = model;
    setModel(model);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &HiveListView::fitRows);
    connect(model, &QAbstractItemModel::modelReset, this, &HiveListView::fitRows);
    fitRows();
}

// Every row's height is known without laying the rows out: the cards' and the headers'.
void HiveListView::fitRows() {
    const int hives = m_model ? m_model->hiveCount() : 0;
    const int headers = m_model ? m_model->rowCount() - hives : 0;
    const int rows = hives * HiveCardDelegate::cardHeight() + headers * HiveCardDelegate::headerHeight();
    // The last row's gap is the column's own spacing.
    setFixedHeight(std::max(0, rows - HiveCardDelegate::kRowGap));
}

void HiveListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QListView::scrollTo(index, hint);
    if (!m_pageScroll || !m_pageScroll->widget() || !index.isValid())
        return;
    const QRect row = visualRect(index);
    const QPoint top = viewport()->mapTo(m_pageScroll->widget(), row.topLeft());
    m_pageScroll->ensureVisible(top.x() + row.width() / 2, top.y() + row.height() / 2, 0, row.height() / 2);
}

void HiveListView::openAt(const QModelIndex& index) {
    if (index.isValid() && !index.data(HiveListModel::HeaderRole).toBool())
        Q_EMIT hiveOpened(index.data(HiveListModel::HiveIdRole).toString());
}

void HiveListView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (currentIndex().isValid()) {
            openAt(currentIndex());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

} // namespace vd
