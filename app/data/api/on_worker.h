#pragma once

// How a façade runs the work that waits on something other than the file: HTTP calls, decoding
// and writing images, text recognition, the language model, the keyring, PDF files. It runs on
// one of the façades' workers, off the UI thread and off the data thread (it would hold up every
// read and write behind it), and what it throws becomes the Result's failure. What the work reads
// or writes in the database still runs on the data thread: each statement it asks for (and each
// transaction, whole) is handed to the data thread in turn with every other call, and the
// worker waits for it.
//   QFuture<Result<GeocodeResult>> PlacesApi::findAddress(QString address) const {
//       return onWorker([address] { return GeocodingService().geocode(address); });
//   }
// A part that must read or write several things as one runs through `awaitData`.
// Never wait on a worker's future on the data thread: the worker may be waiting for it.

#include "data/api/on_data.h"

#include <functional>

class QThreadPool;

namespace vd {

namespace on_worker_detail {
void start(std::function<void()> job);
} // namespace on_worker_detail

// The façades' workers (for tests and benchmarks that wait for them to go idle).
QThreadPool* workerPool();

// Runs `work` on a worker; the future holds its value, or why there is none. Work that already
// returns a Result is not wrapped twice.
template <class F> QFuture<on_data_detail::AnswerOf<F>> onWorker(F work) {
    return data_thread_detail::promised<data_thread_detail::Thrown::asThrown>(
        [work = std::move(work)]() mutable {
            const DataThread::Awaiting awaiting;
            return on_data_detail::caught(work);
        },
        [](std::function<void()> job) { on_worker_detail::start(std::move(job)); });
}

// The same for a service that answers a plain future: it holds what the work throws, as thrown.
template <class F> auto workerFuture(F work) -> QFuture<std::invoke_result_t<F&>> {
    return data_thread_detail::promised<data_thread_detail::Thrown::asThrown>(
        [work = std::move(work)]() mutable {
            const DataThread::Awaiting awaiting;
            return work();
        },
        [](std::function<void()> job) { on_worker_detail::start(std::move(job)); });
}

// From a worker: runs `work` on the data thread and waits for its answer, what it throws a
// failure. For reads and writes that belong together (one look at the file between network
// calls).
template <class F> on_data_detail::AnswerOf<F> awaitData(F work) {
    return DataThread::call([&work] { return on_data_detail::caught(work); });
}

} // namespace vd
