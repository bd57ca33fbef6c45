#include "shared/near_scroll_end.h"

#include <QLayout>
#include <QScrollArea>
#include <QWidget>

namespace vd {

bool nearScrollEnd(QScrollArea* scroll, QLayout* rows) {
    if (!scroll || !rows || !scroll->isVisible())
        return false;
    // A card added shows at the next turn of the loop: until then the rows have no place.
    QWidget* last = nullptr;
    for (int i = rows->count() - 1; i >= 0 && !last; --i)
        last = rows->itemAt(i)->widget();
    if (!last || !last->isVisible())
        return false;
    // Lays the rows out now if a layout is still to come, so that the last one is where it shows.
    if (QLayout* content = scroll->widget() ? scroll->widget()->layout() : nullptr)
        content->activate();
    QWidget* viewport = scroll->viewport();
    const int bottom = last->mapTo(viewport, QPoint(0, last->height())).y();
    return bottom <= viewport->height() * 2;
}

} // namespace vd
