#pragma once

#include <QException>
#include <QFuture>
#include <QPromise>
#include <QUnhandledException>
#include <memory>
#include <type_traits>
#include <utility>

class QThreadPool;

namespace vd {

// The one worker on which the window's database reads and writes run, one at a time and in the
// order they were asked for. The UI thread never waits on the file (a file another program holds
// keeps a caller waiting up to the busy time-out), and a read asked for after a write sees it.
// Network calls do not belong here: they would hold up every read and write behind them.
class DataThread {
public:
    static QThreadPool* pool();

    // The future carries no task a waiting thread could take over: QtConcurrent's would let a
    // `result()` or `waitForFinished()` run the work on the waiting thread, ahead of the calls
    // queued before it and off this thread.
    template <class F> static auto run(F work) -> QFuture<decltype(work())> {
        using R = decltype(work());
        auto promise = std::make_shared<QPromise<R>>();
        QFuture<R> future = promise->future();
        promise->start();
        pool()->start([promise, work = std::make_shared<F>(std::move(work))] {
            const CurrentMark mark;
            try {
                if constexpr (std::is_void_v<R>)
                    (*work)();
                else
                    promise->addResult((*work)());
            } catch (const QException& e) {
                promise->setException(e);
            } catch (...) {
                // As QtConcurrent hands on an error that is no QException.
                promise->setException(QUnhandledException(std::current_exception()));
            }
            promise->finish();
        });
        return future;
    }

    // Whether the caller runs on the data thread.
    static bool isCurrent();
    // Blocks until everything queued so far has run: for shutdown and tests. A call from the data
    // thread itself returns at once (it would wait for itself).
    static void drain();

private:
    struct CurrentMark {
        CurrentMark();
        ~CurrentMark();
    };
};

} // namespace vd
