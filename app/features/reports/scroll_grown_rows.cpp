/*
 * Watches the scroll bar of the area around a list and calls the grow callback while the list's
 * end is near the view. Added rows change the bar's range, which triggers another check, so growth
 * repeats until the end is far enough away or nothing is left.
 */
#include "features/reports/scroll_grown_rows.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace vd {

ScrollGrownRows::ScrollGrownRows(QWidget* list, std::function<bool()> grow)
    : QObject(list)
    , m_list(list)
    , m_grow(std::move(grow)) {
    list->installEventFilter(this);
    if (list->isVisible())
        attach();
}

bool ScrollGrownRows::growNow() {
    if (!m_done)
        m_done = !m_grow();
    return !m_done;
}

bool ScrollGrownRows::eventFilter(QObject* watched, QEvent* event) {
    // A list may be put into its scroll area after construction, so each Show searches again until
    // one is found.
    if (watched == m_list && !m_area && event->type() == QEvent::Show)
        attach();
    return QObject::eventFilter(watched, event);
}

void ScrollGrownRows::attach() {
    for (QWidget* w = m_list->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            m_area = area;
            break;
        }
    if (!m_area)
        return;
    // The page's length changes once the added rows are laid out: that is when to look again.
    QScrollBar* bar = m_area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ScrollGrownRows::check);
    connect(bar, &QScrollBar::rangeChanged, this, &ScrollGrownRows::check);
}

void ScrollGrownRows::check() {
    if (m_done || !m_area || !m_list->isVisible())
        return;
    QWidget* view = m_area->viewport();
    const int end = m_list->mapTo(view, QPoint(0, m_list->height())).y();
    // With a view 600 high, a list ending at 1150 grows and one ending at 1250 waits.
    if (end <= 2 * view->height())
        growNow();
}

} // namespace vd
