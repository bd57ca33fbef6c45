// Preparing a 4000 × 3000 camera photo for disease identification (decoded upright, scaled to at
// most 1600 px, JPEG 85), against the floor of the bare scaled decode of the same file. The
// preparation runs off the UI thread; the last case measures the longest gap of a 4 ms UI timer
// meanwhile, beside the same gap while a worker sleeps or spins as long.
#include "data/services/plant_names/identification_photo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <benchmark/benchmark.h>
#include <ctime>

using namespace vd;

namespace {

struct CameraPhoto {
    QTemporaryDir folder;
    QString path;
    CameraPhoto() {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&image);
        for (int y = 0; y < 3000; y += 100)
            for (int x = 0; x < 4000; x += 100)
                painter.fillRect(x, y, 100, 100, QColor::fromHsv((x + y) % 360, 160, 200));
        painter.end();
        path = folder.filePath(QStringLiteral("camera.jpg"));
        image.save(path, "jpeg", 92);
    }
};

const CameraPhoto& photo() {
    static const CameraPhoto p;
    return p;
}

void BM_PrepareIdentificationPhoto(benchmark::State& state) {
    QTemporaryDir out;
    for (auto _ : state)
        benchmark::DoNotOptimize(preparedPhoto(photo().path, out.path()));
}
BENCHMARK(BM_PrepareIdentificationPhoto)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PrepareIdentificationPhotoFloorDecodeAndScale(benchmark::State& state) {
    for (auto _ : state) {
        QImageReader reader(photo().path);
        reader.setScaledSize(QSize(1600, 1200));
        benchmark::DoNotOptimize(reader.read());
    }
}
BENCHMARK(BM_PrepareIdentificationPhotoFloorDecodeAndScale)->Unit(benchmark::kMillisecond)->Iterations(5);

// CPU time the calling thread has used.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct UiGap {
    qint64 longestMs = 0;
    qint64 elapsedMs = 0;
    double uiCpuMs = 0; // what the UI thread itself ran meanwhile
};

// The longest stall of a 4 ms UI timer while `work` runs on a worker thread.
template <class Work> UiGap longestUiGap(Work work) {
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    const double cpuBefore = threadCpuMs();
    clock.start();
    tick.start(4);
    watcher.setFuture(QtConcurrent::run(std::move(work)));
    loop.exec();
    return {longest, clock.elapsed(), threadCpuMs() - cpuBefore};
}

// The longest stall of the event loop while the photo is prepared on a worker thread. The UI thread
// does nothing of the preparation; what it waits for is a CPU. So the same run also measures the
// stall while a worker merely sleeps as long (the machine's own scheduling delay: the floor) and
// while one spins as long (any busy thread beside the UI).
void BM_PrepareIdentificationPhotoUiGap(benchmark::State& state) {
    QTemporaryDir out;
    qint64 prepared = 0, idle = 0, busy = 0;
    double uiCpu = 0, idleUiCpu = 0;
    for (auto _ : state) {
        const UiGap work =
            longestUiGap([&out] { benchmark::DoNotOptimize(preparedPhoto(photo().path, out.path())); });
        const qint64 ms = work.elapsedMs;
        const UiGap sleeping = longestUiGap([ms] { QThread::msleep(static_cast<unsigned long>(ms)); });
        const UiGap spinning = longestUiGap([ms] {
            QElapsedTimer spin;
            spin.start();
            while (spin.elapsed() < ms)
                benchmark::ClobberMemory();
        });
        prepared = std::max(prepared, work.longestMs);
        idle = std::max(idle, sleeping.longestMs);
        busy = std::max(busy, spinning.longestMs);
        uiCpu = std::max(uiCpu, work.uiCpuMs);
        idleUiCpu = std::max(idleUiCpu, sleeping.uiCpuMs);
    }
    state.counters["longest_ui_gap_ms"] = static_cast<double>(prepared);
    state.counters["sleeping_worker_gap_ms"] = static_cast<double>(idle);
    state.counters["spinning_worker_gap_ms"] = static_cast<double>(busy);
    // What the UI thread itself ran: its timer alone costs this much beside a sleeping worker.
    state.counters["ui_thread_cpu_ms"] = uiCpu;
    state.counters["sleeping_worker_ui_cpu_ms"] = idleUiCpu;
}
BENCHMARK(BM_PrepareIdentificationPhotoUiGap)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
