#pragma once

// How a façade runs a call: on the data thread (the one worker that reads and writes the file, in
// the order the calls came), catching what the services throw, so the caller gets a Result.
//   QFuture<Result<Planting>> PlantsApi::load(QString id) const {
//       return onData([db = m_db, id] { return PlantingQueries(*db).load(id); });
//   }

#include "data/api/result.h"
#include "data/db/data_thread.h"

#include <QFuture>
#include <type_traits>

namespace vd {

namespace on_data_detail {
template <class R> struct Answer { using Type = Result<R>; };
template <class T> struct Answer<Result<T>> { using Type = Result<T>; };
template <class F> using AnswerOf = typename Answer<std::invoke_result_t<F&>>::Type;

// Runs `work`, turning what it throws into a failure.
template <class F> AnswerOf<F> caught(F& work) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            work();
            return {};
        } else {
            return work();
        }
    } catch (...) {
        return failureOf(std::current_exception());
    }
}
} // namespace on_data_detail

// Runs `work` on the data thread; the future holds its value, or why there is none. Work that
// already returns a Result is not wrapped twice.
template <class F> QFuture<on_data_detail::AnswerOf<F>> onData(F work) {
    return DataThread::run([work = std::move(work)]() mutable { return on_data_detail::caught(work); });
}

// The same on the calling thread: for a part of a call that may fail on its own (a look-up whose
// failure the call words its own way), on the thread the call already runs on.
template <class F> on_data_detail::AnswerOf<F> caughtFailure(F work) {
    return on_data_detail::caught(work);
}

} // namespace vd
