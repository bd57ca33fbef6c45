#pragma once

// Database work started from the window runs on the data thread, never on the UI thread; its
// answer comes back on the UI thread, and only while the object that asked still lives:
//   callData(this, [db, id] { return PlantingQueries(*db).load(id); },
//            [this](Planting p) { show(p); },
//            [this](std::exception_ptr e) { showError(readFailedText(e)); });

#include "data/db/data_thread.h"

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
} // namespace data_call_detail

// Runs `work` on the data thread, then `onValue(value)` or `onFailure(error)` on the UI thread
// while `context` lives. Work that returns nothing gives onValue a std::monostate.
template <class F, class OnValue, class OnFailure>
void callData(QObject* context, F work, OnValue onValue, OnFailure onFailure) {
    using T = data_call_detail::ValueOf<F>;
    using Outcome = data_call_detail::Outcome<T>;
    QFuture<Outcome> future = DataThread::run([work = std::move(work)]() mutable -> Outcome {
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
    // A watcher that dies with `context`, rather than a continuation with a context: that one
    // looks at its context from the data thread, where the context may be going at that moment.
    auto* watcher = new QFutureWatcher<Outcome>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, onValue = std::move(onValue), onFailure = std::move(onFailure)]() mutable {
                         watcher->deleteLater();
                         Outcome outcome = watcher->future().takeResult();
                         if (outcome.error)
                             onFailure(outcome.error);
                         else
                             onValue(std::move(*outcome.value));
                     });
    watcher->setFuture(future);
}

// A write made from the window: runs on the data thread; when it fails, the window's snack bar
// says why ("Could not save the change: …"). `done`, when given, learns on the UI thread whether
// it was saved, while `context` lives.
void saveInBackground(QObject* context, std::function<void()> write,
                      std::function<void(bool saved)> done = {});

} // namespace vd
