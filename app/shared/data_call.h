#pragma once

// Database work started from the window runs on the data thread, never on the UI thread; its
// answer comes back on the UI thread, and only while the object that asked still lives:
//   callData(this, [db, id] { return PlantingQueries(*db).load(id); },
//            [this](Planting p) { show(p); },
//            [this](std::exception_ptr e) { showError(readFailedText(e)); });

#include "data/db/data_thread.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <QFutureWatcher>
#include <QObject>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <variant>

namespace vd {

namespace data_call_detail {
template <class T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
};
template <class F>
using ValueOf =
    std::conditional_t<std::is_void_v<std::invoke_result_t<F&>>, std::monostate, std::invoke_result_t<F&>>;

// Runs `work` on the data thread; the future holds its value or what it threw.
template <class F> auto caughtOnDataThread(F work) -> QFuture<Outcome<ValueOf<F>>> {
    return DataThread::run([work = std::move(work)]() mutable -> Outcome<ValueOf<F>> {
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
                work();
                return {std::monostate{}, nullptr};
            } else {
                return {work(), nullptr};
            }
        } catch (...) {
            return {std::nullopt, std::current_exception()};
        }
    });
}

// Hands the outcome to `onValue` or `onFailure` on `context`'s thread, on a later event-loop turn
// (never from inside the call, even when the work was done before the future was watched), and
// only while `context` lives.
template <class T, class OnValue, class OnFailure>
void answerLater(QFuture<Outcome<T>> future, QObject* context, OnValue onValue, OnFailure onFailure) {
    // A watcher that dies with `context`, rather than a continuation with a context: that one
    // looks at its context from the data thread, where the context may be going at that moment,
    // and runs at once, inside this call, when the future is already finished.
    auto* watcher = new QFutureWatcher<Outcome<T>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, onValue = std::move(onValue), onFailure = std::move(onFailure)]() mutable {
                         watcher->deleteLater();
                         Outcome<T> outcome = watcher->future().takeResult();
                         if (outcome.error)
                             onFailure(outcome.error);
                         else
                             onValue(std::move(*outcome.value));
                     });
    watcher->setFuture(future);
}
} // namespace data_call_detail

// Runs `work` on the data thread, then `onValue(value)` or `onFailure(error)` on the UI thread,
// on a later event-loop turn and while `context` lives. Work that returns nothing gives onValue a
// std::monostate.
template <class F, class OnValue, class OnFailure>
void callData(QObject* context, F work, OnValue onValue, OnFailure onFailure) {
    data_call_detail::answerLater(data_call_detail::caughtOnDataThread(std::move(work)), context,
                                  std::move(onValue), std::move(onFailure));
}

// The same for UI coroutines: resumes on the UI thread with the value, or rethrows there what the
// work threw. The coroutine resumes even when its widget went away, so check it after the await.
// Name the work and the task first (GCC 12 destroys temporaries of a co_await expression twice):
//   const auto read = [db, id] { return PlantingQueries(*db).load(id); };
//   auto reading = onDataThread(read);
//   const Planting p = co_await reading;
//   if (!self)
//       co_return;
template <class F> QCoro::Task<std::invoke_result_t<F&>> onDataThread(F work) {
    auto future = data_call_detail::caughtOnDataThread(std::move(work));
    auto outcome = co_await future;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<std::invoke_result_t<F&>>)
        co_return std::move(*outcome.value);
}

// A write made from the window: runs on the data thread; when it fails, the window's snack bar
// says why ("Could not save the change: …"). `done`, when given, learns on the UI thread whether
// it was saved, while `context` lives.
void saveInBackground(QObject* context, std::function<void()> write,
                      std::function<void(bool saved)> done = {});

} // namespace vd
