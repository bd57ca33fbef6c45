#include "shared/show_in_layout.h"

#include <QLayout>
#include <QWidget>

namespace vd {

void showInLayout(QWidget* widget) {
    if (!widget->isHidden() || !widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        return;
    QWidget* parent = widget->parentWidget();
    if (!parent) {
        widget->show();
        return;
    }
    if (parent->isVisible()) {
        if (const QLayout* column = parent->layout()) {
            const QRect room = column->contentsRect();
            if (room.width() > 0)
                widget->resize(room.width(), widget->height());
        }
        widget->show();
        return;
    }
    // Off screen: showing the parent lays the widget out, top down, at the size it will have.
    QLayout* own = widget->layout();
    if (own)
        own->setEnabled(false);
    widget->show();
    if (own)
        own->setEnabled(true);
}

} // namespace vd
