#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application object: an exception that escapes an event handler is handed to the escape
// handler (the crash log and a message) instead of ending the program with the user's work.
class GuardedApplication : public QApplication {
public:
    using EscapeHandler = std::function<void(std::exception_ptr)>;

    GuardedApplication(int& argc, char** argv);
    void setEscapeHandler(EscapeHandler handler) { m_handler = std::move(handler); }
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one delivery; an escaped exception goes to `handler` and the event counts as not
    // handled. Without a handler it is written to the standard error stream.
    static bool deliverGuarded(const std::function<bool()>& deliver, const EscapeHandler& handler);

private:
    EscapeHandler m_handler;
};
