/*
 * Routes Qt's event delivery through deliverGuarded, which turns an escaping exception into a
 * false result. The handler is looked up at each delivery, so until one is set errors go to the
 * standard error stream.
 */
#include "guarded_application.h"

#include <cstdio>

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return deliverGuarded([&] { return QApplication::notify(receiver, event); }, m_handler);
}

bool GuardedApplication::deliverGuarded(const std::function<bool()>& deliver, const EscapeHandler& handler) {
    try {
        return deliver();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (handler) {
            // The handler must not end the program either.
            try {
                handler(error);
            } catch (...) {
            }
            return false;
        }
        // Rethrown to recover the type: what() can be read only from a std::exception, and
        // anything else gets the fixed text.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Verdamira: an error escaped an event handler: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "Verdamira: an unknown error escaped an event handler\n");
        }
        return false;
    }
}
