#pragma once

// A mouse-wheel notch over a control, and what drop-downs and spin boxes show, for the tests that
// a page scrolled past its fields changes none of them.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>
#include <QWidget>

namespace vd::test {

// One notch down over the middle of `w`; answers whether anything took the turn.
inline bool turnWheel(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
    return event.isAccepted();
}

// The value a drop-down or spin box shows, to compare before and after.
inline QString shownValue(QWidget* w) {
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return QString::number(combo->currentIndex()) + u' ' + combo->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return spin->text();
    return {};
}

// Every drop-down and spin box of `page`, shown or hidden.
inline QList<QWidget*> wheelControls(QWidget* page) {
    QList<QWidget*> out;
    for (auto* c : page->findChildren<QComboBox*>())
        out << c;
    for (auto* s : page->findChildren<QAbstractSpinBox*>())
        out << s;
    return out;
}

} // namespace vd::test
