#pragma once

// Answers the modal dialogs a screen opens one after another (a quantity, then a reason), each
// step acting on the next modal to appear.
#include "shared/in_window_dialog.h"
#include <QAbstractButton>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

namespace vd::test {

class ModalSequence {
public:
    // Each step acts on the next modal widget to appear: clicks the named button, or runs the
    // function on the modal widget (to type or tick before a click).
    using Step = std::function<void(QWidget* modal)>;

    static Step click(const char* name) {
        return [name](QWidget* modal) {
            if (auto* b = modal->findChild<QAbstractButton*>(QString::fromLatin1(name)))
                b->click();
        };
    }
    static Step reject() {
        return [](QWidget* modal) {
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
        };
    }

    explicit ModalSequence(std::deque<Step> steps)
        : m_steps(std::move(steps)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    bool finished() const { return m_steps.empty(); }

private:
    void poll() {
        QWidget* modal = activeModal();
        if (!modal || modal == m_last || m_steps.empty())
            return;
        m_last = modal;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(modal);
        if (m_steps.empty())
            m_timer.stop();
    }
    std::deque<Step> m_steps;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

} // namespace vd::test
