#pragma once

// A façade's answer handed to the window: on the UI thread, on a later event-loop turn (never
// from inside the call), and only while the object that asked still lives.
//   whenAnswered(this, apis.places->archived(), [this](Result<std::vector<ArchivedLocation>> r) {
//       r ? showList(r.value()) : showError(readFailedText(r.failure()));
//   });
// In a coroutine, await the future instead (name it first) and check the widget afterwards.

#include "data/api/result.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <exception>
#include <stdexcept>
#include <type_traits>

namespace vd {

template <class T, class OnResult>
void whenAnswered(QObject* context, QFuture<Result<T>> future, OnResult onResult) {
    // A watcher that dies with `context`: a continuation would look at its context from the data
    // thread, where it may be going at that moment.
    auto* watcher = new QFutureWatcher<Result<T>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, onResult = std::move(onResult)]() mutable {
                         watcher->deleteLater();
                         onResult(watcher->future().takeResult());
                     });
    watcher->setFuture(future);
}

// The same, with the value and the failure apart. An answer without a value gives onValue nothing.
template <class T, class OnValue, class OnFailure>
void whenAnswered(QObject* context, QFuture<Result<T>> future, OnValue onValue, OnFailure onFailure) {
    whenAnswered(context, std::move(future),
                 [onValue = std::move(onValue), onFailure = std::move(onFailure)](Result<T> answer) mutable {
                     if (!answer.ok()) {
                         onFailure(answer.failure());
                     } else if constexpr (std::is_void_v<T>) {
                         onValue();
                     } else {
                         onValue(std::move(answer).value());
                     }
                 });
}

// A façade's answer as a future provider's value: a failure becomes the provider's error state
// (a ThrownFailure, so the texts that name it stay the same and failureOf gives it back).
template <class T> QFuture<T> valueOrError(QFuture<Result<T>> future) {
    return future.then([](Result<T> answer) -> T {
        if (!answer.ok())
            throw ThrownFailure(answer.failure());
        if constexpr (!std::is_void_v<T>)
            return std::move(answer).value();
    });
}

} // namespace vd
