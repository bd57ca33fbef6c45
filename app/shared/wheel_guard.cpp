#include "shared/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>

namespace vd {

namespace {

bool guarded(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
            // Qt gives these controls the focus on a wheel turn before they see it, which
            // would defeat the check below.
            if (guarded(watched)) {
                auto* w = static_cast<QWidget*>(watched);
                if (w->focusPolicy() == Qt::WheelFocus)
                    w->setFocusPolicy(Qt::StrongFocus);
            }
            break;
        case QEvent::Wheel:
            if (guarded(watched) && wheelHeldBack(static_cast<QWidget*>(watched))) {
                // Ignored and held back, the turn goes on to the parents (the scroll area).
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

bool wheelHeldBack(const QWidget* widget) {
    return guarded(widget) && !widget->hasFocus();
}

void installWheelGuard(QApplication& app) {
    static const char* const kInstalled = "vdWheelGuard";
    if (app.property(kInstalled).toBool())
        return;
    app.setProperty(kInstalled, true);
    app.installEventFilter(new WheelGuard(&app));
}

} // namespace vd
