#pragma once

// whenLoaded runs `then` with a provider's value once it has one (at once when it already has), on the UI
// thread, as long as `context` lives; `failed` gets the error of a provider that fails first.

#include "shared/providers/when_settled.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QUnhandledException>
#include <functional>
#include <memory>

namespace vd {

template <class T, class P>
void whenLoaded(ProviderContainer& container, const P& provider, QObject* context,
                std::function<void(const T&)> then, std::function<void(std::exception_ptr)> failed = {}) {
    whenSettled(container, provider, context, [then, failed](const AsyncValue<T>& state) {
        if (state.hasValue())
            then(state.value());
        else if (failed)
            failed(state.errorPtr());
    });
}

// Completes a sheet's future once, whichever of its endings comes first.
inline void finishOnce(QPromise<Unit>& promise) {
    if (promise.future().isFinished())
        return;
    promise.addResult(Unit{});
    promise.finish();
}

// The text of what a finished future failed with; empty when it did not fail.
template <class T> QString failureOf(QFuture<T>& future) {
    try {
        future.waitForFinished();
        return {};
    } catch (const QUnhandledException& wrapped) {
        // QtConcurrent wraps what a worker threw; the original says more.
        return exceptionText(wrapped.exception() ? wrapped.exception() : std::current_exception());
    } catch (...) {
        return exceptionText(std::current_exception());
    }
}

} // namespace vd
