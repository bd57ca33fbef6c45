#include "shared/choice_drop_down.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWheelEvent>

namespace vd {

ChoiceDropDown::ChoiceDropDown(QWidget* parent)
    : QComboBox(parent) {
    // With the wheel and the stepping keys kept from the closed field, only the open list's own
    // pick (a click or Enter on an entry) activates an entry.
    connect(this, &QComboBox::activated, this, &ChoiceDropDown::chosen);
}

void ChoiceDropDown::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

void ChoiceDropDown::keyPressEvent(QKeyEvent* event) {
    if (isEditable()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        showPopup();
        return;
    default:
        break;
    }
    // Typing the start of an entry's name highlights it in the open list, without choosing it.
    const QString typed = event->text();
    const bool plainText = !typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isSpace() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plainText) {
        showPopup();
        view()->keyboardSearch(typed);
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace vd
