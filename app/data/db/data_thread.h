#pragma once

#include <QException>
#include <QFuture>
#include <QPromise>
#include <QUnhandledException>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class QThreadPool;

namespace vd {

namespace data_thread_detail {
// How a future hands on what the work threw.
enum class Thrown {
    asQtConcurrent, // a QException as itself, anything else wrapped in a QUnhandledException
    asThrown        // the error itself
};

// Runs `work` through `start` and hands its value, or what it threw, to the future. The future
// carries no task a waiting thread could take over: QtConcurrent's would let a `result()` or
// `waitForFinished()` run the work on the waiting thread, ahead of the calls queued before it.
template <Thrown thrown, class F, class Start>
auto promised(F work, Start start) -> QFuture<std::invoke_result_t<F&>> {
    using T = std::invoke_result_t<F&>;
    struct Job {
        QPromise<T> promise;
        F work;
    };
    auto job = std::make_shared<Job>(Job{QPromise<T>(), std::move(work)});
    QFuture<T> future = job->promise.future();
    job->promise.start();
    start([job] {
        try {
            if constexpr (std::is_void_v<T>)
                job->work();
            else
                job->promise.addResult(job->work());
        } catch (const QException& e) {
            if constexpr (thrown == Thrown::asQtConcurrent)
                job->promise.setException(e);
            else
                job->promise.setException(std::current_exception());
        } catch (...) {
            if constexpr (thrown == Thrown::asQtConcurrent)
                job->promise.setException(QUnhandledException(std::current_exception()));
            else
                job->promise.setException(std::current_exception());
        }
        job->promise.finish();
    });
    return future;
}
} // namespace data_thread_detail

// The one worker on which the window's database reads and writes run, one at a time and in the
// order they were asked for. The UI thread never waits on the file (a file another program holds
// keeps a caller waiting up to the busy time-out), and a read asked for after a write sees it.
// Network calls do not belong here: they would hold up every read and write behind them. They
// run on the façades' workers (data/api/on_worker.h), which hand each statement here and wait for
// it (`awaitedFromHere`).
class DataThread {
public:
    static QThreadPool* pool();

    // Queues `work`; the future holds its value or what it threw, as QtConcurrent hands it on.
    // Asked for on the data thread itself, the work runs at once: queued behind the caller, a wait
    // for it would never end.
    template <class F> static auto run(F work) -> QFuture<std::invoke_result_t<F&>> {
        using data_thread_detail::Thrown;
        if (isCurrent())
            return data_thread_detail::promised<Thrown::asQtConcurrent>(std::move(work),
                                                                        [](const auto& job) { job(); });
        return data_thread_detail::promised<Thrown::asQtConcurrent>(
            std::move(work), [](std::function<void()> job) { post(std::move(job)); });
    }

    // Runs `work` on the data thread and waits for its value, rethrowing what it threw as thrown:
    // for a worker's touch of the database. It runs where it was called on the data thread, and on
    // a thread that holds a connection's lock (inside a transaction of its own), which the data
    // thread may be waiting for. Never from the UI thread.
    template <class F> static auto call(F work) -> std::invoke_result_t<F&> {
        if (isCurrent() || holdsLockHere())
            return work();
        auto future = data_thread_detail::promised<data_thread_detail::Thrown::asThrown>(
            std::move(work), [](std::function<void()> job) { post(std::move(job)); });
        future.waitForFinished();
        if constexpr (!std::is_void_v<std::invoke_result_t<F&>>)
            return future.takeResult();
    }

    // `work` for one touch of the database (a statement, a transaction, a step of a copy): on the
    // data thread, awaited, when the caller is a façade's worker (`awaitedFromHere`), else here.
    template <class F> static auto touch(F work) -> std::invoke_result_t<F&> {
        if (awaitedFromHere())
            return call(std::move(work));
        return work();
    }

    // `work` as touch runs it, without waiting when it is handed to the data thread: the future
    // finishes once it ran (waiting for it rethrows what it threw), and work queued after it runs
    // after it. Run here, it is done on return. Whatever it reads must outlive it
    // (`QueuedTouches`).
    template <class F> static QFuture<void> touchQueued(F work) {
        static_assert(std::is_void_v<std::invoke_result_t<F&>>);
        if (awaitedFromHere())
            return data_thread_detail::promised<data_thread_detail::Thrown::asThrown>(
                std::move(work), [](std::function<void()> job) { post(std::move(job)); });
        work();
        return QtFuture::makeReadyFuture();
    }

    // Whether the caller runs on the data thread.
    static bool isCurrent();
    // Whether a statement asked for here is handed to the data thread and awaited: on a thread
    // marked as a façade's worker (`Awaiting`), not inside a transaction or a lock of its own.
    static bool awaitedFromHere();
    // Blocks until everything queued so far has run: for shutdown and tests. A call from the data
    // thread itself returns at once (it would wait for itself).
    static void drain();

    // Marks the calling thread, while it lives, as a worker whose statements run on the data
    // thread.
    class Awaiting {
    public:
        Awaiting();
        ~Awaiting();
        Awaiting(const Awaiting&) = delete;
        Awaiting& operator=(const Awaiting&) = delete;

    private:
        bool m_was;
    };

    // Counts the connection locks the calling thread holds (Connection's lock tells it).
    static void lockTaken();
    static void lockReleased();

private:
    static void post(std::function<void()> job);
    static bool holdsLockHere();
};

// Waits, as it goes out of scope, for queued touches that read the scope's locals, so that none
// outlives them when the scope is left by an exception; what they threw is the waits' own to say.
class QueuedTouches {
public:
    explicit QueuedTouches(std::initializer_list<QFuture<void>> touches)
        : m_touches(touches) {}
    ~QueuedTouches();
    QueuedTouches(const QueuedTouches&) = delete;
    QueuedTouches& operator=(const QueuedTouches&) = delete;

private:
    std::vector<QFuture<void>> m_touches;
};

} // namespace vd
