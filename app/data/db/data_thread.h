#pragma once

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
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

    template <class F> static auto run(F work) -> QFuture<decltype(work())> {
        return QtConcurrent::run(pool(), [work = std::move(work)]() mutable {
            const CurrentMark mark;
            return work();
        });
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
