#pragma once

#include <QString>
#include <exception>

namespace vd {

// One line of the periodic cycle's diagnostic output.
void cyclePrint(const QString& line);

// The line a failed step prints: its own text and the error, secrets and URL query strings removed.
QString stepFailureLine(const QString& failureText, std::exception_ptr error);

// Runs one step of the cycle; a failure prints `failureText` and the error (secrets removed) and
// the cycle goes on. True when the step ran to its end.
template <class F> bool cycleGuarded(const QString& failureText, F&& step) {
    try {
        step();
        return true;
    } catch (...) {
        cyclePrint(stepFailureLine(failureText, std::current_exception()));
        return false;
    }
}

} // namespace vd
