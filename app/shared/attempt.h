#pragma once

// Runs blocking work on the thread pool and hands back its value or what it threw, so the UI
// side sees one result and never an exception:
//   attemptAsync([=] { return service.lookUp(text); })
//       .then(this, [self](const Attempt<Place>& a) { if (a.error) ...; else show(*a.value); });

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <optional>

namespace vd {

template <class T> struct Attempt {
    std::optional<T> value{};
    std::exception_ptr error{};
    bool failed() const { return error != nullptr; }
};

template <class F> auto attemptAsync(F work) -> QFuture<Attempt<decltype(work())>> {
    using T = decltype(work());
    return QtConcurrent::run([work]() -> Attempt<T> {
        try {
            return {work(), nullptr};
        } catch (...) {
            return {std::nullopt, std::current_exception()};
        }
    });
}

} // namespace vd
