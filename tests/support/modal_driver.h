#pragma once

#include "shared/in_window_dialog.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vd::test {

// Runs `act` on the next modal window that opens (a sheet or dialog shown with exec()), from
// inside its own event loop. It gives up after about two seconds, so a modal that never opens
// fails the test instead of hanging it, and it stops when it goes out of scope.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget*)> act)
        : m_act(std::move(act)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = activeModal();
            if (modal && modal->isVisible()) {
                m_timer.stop();
                m_fired = true;
                m_act(modal);
            } else if (++m_tries > 400) {
                m_timer.stop();
            }
        });
        m_timer.start(5);
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;
    bool fired() const { return m_fired; }

private:
    std::function<void(QWidget*)> m_act;
    QTimer m_timer;
    int m_tries = 0;
    bool m_fired = false;
};

} // namespace vd::test
