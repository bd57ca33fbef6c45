#include "data/db/garden_database.h"
#include "data/services/photos/photo_service.h"
#include "platform/standard_folders.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <benchmark/benchmark.h>

using namespace vd;

namespace {

// A camera-sized picture with enough detail that the encoder has real work.
QString cameraPicture(const QTemporaryDir& dir) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor(40, 120, 30));
    gradient.setColorAt(1, QColor(200, 180, 90));
    p.fillRect(image.rect(), gradient);
    for (int i = 0; i < 400; ++i)
        p.fillRect((i * 97) % 3900, (i * 61) % 2900, 60 + i % 40, 40 + i % 30,
                   QColor::fromHsv(i % 360, 160, 200));
    p.end();
    const QString path = dir.filePath(QStringLiteral("camera.jpg"));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return path;
}

// The import as the gallery runs it: on a worker, while the UI thread keeps turning. Reports the
// longest the UI thread went without a turn ("ui_gap_ms") and the ratio to the floor: the same
// decode, resizes and two encodes done with bare Qt calls, no folder, files or row.
void BM_PhotoImportOffTheUiThread(benchmark::State& state) {
    QTemporaryDir dir;
    StandardFolders::overrideDocuments(dir.filePath(QStringLiteral("documents")));
    const QString source = cameraPicture(dir);
    GardenDatabase db(dir.filePath(QStringLiteral("bench.sqlite")));
    db.selectFirst(QStringLiteral("SELECT 1")); // opens and creates the file outside the timing
    double importSeconds = 0, floorSeconds = 0;
    qint64 worstGapMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto future = QtConcurrent::run([&db, &source] {
            return PhotoService(db)
                .saveImageFile(source, QStringLiteral("p1"), EntityType::planting)
                .has_value();
        });
        QElapsedTimer gap;
        gap.start();
        while (!future.isFinished()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            worstGapMs = std::max(worstGapMs, gap.restart());
        }
        if (!future.result())
            state.SkipWithError("the import failed");
        importSeconds += timer.nsecsElapsed() / 1e9;

        state.PauseTiming();
        timer.restart();
        QImageReader reader(source);
        reader.setAutoTransform(true);
        reader.setScaledSize(QSize(1600, 1200));
        const QImage upright = reader.read();
        for (const auto& [edge, quality] : {std::pair{1024, 80}, std::pair{200, 75}}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(quality);
            writer.write(upright.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        floorSeconds += timer.nsecsElapsed() / 1e9;
        state.ResumeTiming();
    }
    state.counters["ui_gap_ms"] = static_cast<double>(worstGapMs);
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? importSeconds / floorSeconds : 0;
    StandardFolders::clearOverrides();
}
BENCHMARK(BM_PhotoImportOffTheUiThread)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
