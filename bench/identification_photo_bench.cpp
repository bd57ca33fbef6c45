// Preparing a 4000 × 3000 camera photo for disease identification (decoded upright, scaled to at
// most 1600 px, JPEG 85), against the floor of the bare scaled decode of the same file. The
// preparation runs off the UI thread; the second case measures the longest gap of a 4 ms UI
// timer meanwhile.
#include "features/plants/plant_identification.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <benchmark/benchmark.h>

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

// The longest stall of the event loop while the photo is prepared on a worker thread.
void BM_PrepareIdentificationPhotoUiGap(benchmark::State& state) {
    QTemporaryDir out;
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        QFutureWatcher<std::optional<QString>> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        clock.start();
        tick.start(4);
        watcher.setFuture(QtConcurrent::run([&out] { return preparedPhoto(photo().path, out.path()); }));
        loop.exec();
        state.counters["longest_ui_gap_ms"] = static_cast<double>(longest);
    }
}
BENCHMARK(BM_PrepareIdentificationPhotoUiGap)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
