#pragma once

// Picking an entry of a drop-down the way a person does: open its list, then click the entry or
// move the highlight to it with the arrow keys and press Enter.
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace vd::test {

// Shows the drop-down's window if needed and opens its list; answers whether the list shows.
inline bool openList(QComboBox* combo) {
    QWidget* window = combo->window();
    if (!window->isVisible()) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
    }
    combo->showPopup();
    return QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 2000);
}

inline QModelIndex entryAt(QComboBox* combo, int row) {
    return combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
}

// A click on the entry at `row` of the open list.
inline bool clickEntry(QComboBox* combo, int row) {
    if (!openList(combo))
        return false;
    QAbstractItemView* view = combo->view();
    const QModelIndex entry = entryAt(combo, row);
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    return true;
}

// Home, Down `row` times and Enter in the open list.
inline bool pressEnterOn(QComboBox* combo, int row) {
    if (!openList(combo))
        return false;
    QAbstractItemView* view = combo->view();
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    return true;
}

} // namespace vd::test
