#pragma once

#include "shared/in_window_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>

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

// Answers the modals a flow opens one after another by their object name (a modal without one
// goes by its class, such as "vd::LoadingDialog"), each appearance taking the next answer given
// for that name, and records every dialog shown in order, so a test sees which steps a flow took
// even when one (a progress dialog) comes and goes between two looks. A modal without an answer
// is left alone.
class ModalAnswers : public QObject {
public:
    using Answer = std::function<void(QWidget* modal)>;

    static Answer click(const char* name) {
        return [name](QWidget* modal) {
            if (auto* button = modal->findChild<QAbstractButton*>(QString::fromLatin1(name)))
                button->click();
        };
    }
    static Answer reject() {
        return [](QWidget* modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        };
    }
    static QString nameOf(const QObject* modal) {
        return modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                             : modal->objectName();
    }

    explicit ModalAnswers(std::map<QString, std::deque<Answer>> answers)
        : m_answers(std::move(answers)) {
        qApp->installEventFilter(this);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(2);
    }
    ~ModalAnswers() override { qApp->removeEventFilter(this); }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // The dialogs shown so far, in order.
    const QStringList& shown() const { return m_shown; }
    // Whether every answer was given.
    bool used() const {
        for (const auto& [name, left] : m_answers)
            if (!left.empty())
                return false;
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
            m_shown << nameOf(watched);
        return false;
    }

private:
    void poll() {
        QWidget* modal = activeModal();
        if (!modal || !modal->isVisible() || modal == m_last)
            return;
        m_last = modal;
        const auto found = m_answers.find(nameOf(modal));
        if (found == m_answers.end() || found->second.empty())
            return;
        Answer answer = std::move(found->second.front());
        found->second.pop_front();
        // Outside the timer's own call: an answer that opens another modal blocks in it, and a
        // timer never fires inside its own handler.
        QTimer::singleShot(0, this, [answer = std::move(answer), target = QPointer<QWidget>(modal)] {
            if (target)
                answer(target);
        });
    }

    std::map<QString, std::deque<Answer>> m_answers;
    QStringList m_shown;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

} // namespace vd::test
