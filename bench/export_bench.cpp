// The export archive of a full garden (every table filled, about 50 MB, 300 photos) against its
// floor: the `sqlite3` shell writing the archive's two forms of the same tables (one JSON document
// and a CSV per table) and those files zipped with the photos, timed in the same run. Also the export's peak
// memory above what the process held before it (target: under the file's size + 64 MB), and the
// longest a write from another thread waits while the export runs (target: under 200 ms).
#include "data/db/garden_database.h"
#include "data/services/backup/export_service.h"
#include "data/services/photos/photo_service.h"
#include "data/table/table_base.h"
#include "peak_resident.h"
#include "support/temp_folders.h"
#include "synthetic/full_schema_garden.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

using namespace vd;

namespace {

// About 50 MB: the rows of every table, with texts of a real garden's length.
const synthetic::FullSchemaGardenSize kFullGarden{.rowsPerTable = 2'100, .textBytes = 48, .photoRows = 300};

// The floor: what the archive holds, by the shortest means. The sqlite3 shell writes every table
// into one JSON document and a CSV per table with its header; those files and the photos then go
// into a ZIP as the archive stores them (text at the fastest level, photos as they are).
bool zipEntry(QuaZip& zip, const QString& name, const QString& path, int level) {
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, level == 0 ? 0 : Z_DEFLATED,
                    level))
        return false;
    while (!source.atEnd())
        entry.write(source.read(1 << 20));
    entry.close();
    return entry.getZipError() == 0;
}

double sqliteTwoFormsZippedSeconds(GardenDatabase& db, double& archiveMb) {
    QTemporaryDir work;
    QByteArray script =
        ".headers on\n.mode json\n.output '" + work.filePath(QStringLiteral("data.json")).toUtf8() + "'\n";
    for (const TableBase* table : db.allTables())
        script += "SELECT * FROM \"" + table->actualTableName().toUtf8() + "\";\n";
    script += ".output stdout\n.mode csv\n";
    for (const TableBase* table : db.allTables()) {
        const QByteArray name = table->actualTableName().toUtf8();
        script +=
            ".once '" + work.filePath(QString::fromUtf8(name) + QStringLiteral(".csv")).toUtf8() + "'\n";
        script += "SELECT * FROM \"" + name + "\";\n";
    }
    QElapsedTimer timer;
    timer.start();
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), db.path()});
    shell.write(script);
    shell.closeWriteChannel();
    if (!shell.waitForFinished(120000) || shell.exitCode() != 0)
        return -1;
    QuaZip zip(work.filePath(QStringLiteral("floor.zip")));
    if (!zip.open(QuaZip::mdCreate))
        return -1;
    for (const QFileInfo& file :
         QDir(work.path()).entryInfoList({QStringLiteral("*.json"), QStringLiteral("*.csv")}))
        if (!zipEntry(zip, file.fileName(), file.filePath(), 1))
            return -1;
    const QDir photos(PhotoService::photosDir());
    for (const QFileInfo& file : photos.entryInfoList(QDir::Files))
        if (!zipEntry(zip, QStringLiteral("photos/") + file.fileName(), file.filePath(), 0))
            return -1;
    zip.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    archiveMb = QFile(work.filePath(QStringLiteral("floor.zip"))).size() / 1048576.0;
    return zip.getZipError() == 0 ? seconds : -1;
}

// The longest of the writes another connection makes every 5 ms until `whileRunning` returns.
template <class F> double longestWriteWait(const QString& path, F whileRunning) {
    std::atomic<bool> stop{false};
    QFuture<double> writes = QtConcurrent::run([&] {
        GardenDatabase other(path);
        double longest = 0;
        for (int n = 0; !stop; ++n) {
            QElapsedTimer wait;
            wait.start();
            other.execute(QStringLiteral("INSERT OR REPLACE INTO kv_cache (key, value) VALUES ('bench', ?)"),
                          {QString::number(n)});
            longest = std::max(longest, wait.nsecsElapsed() / 1e6);
            QThread::msleep(5);
        }
        return longest;
    });
    whileRunning();
    stop = true;
    return writes.result();
}

void BM_ExportFullGarden(benchmark::State& state) {
    test::TempFolders folders;
    synthetic::FullSchemaGarden garden(kFullGarden);
    const double fileMb = garden.fileBytes() / 1048576.0;

    double floorArchiveMb = 0;
    double exportSeconds = 0, floorSeconds = 0, peakMb = 0, longestWaitMs = 0, idleWaitMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floorSeconds += sqliteTwoFormsZippedSeconds(garden.db, floorArchiveMb);
        // After the reset the peak is what the process holds now.
        resetPeakResident();
        const qint64 before = peakResidentBytes();
        // The same writes with nothing else running: what a write costs by itself on this disk.
        idleWaitMs = std::max(idleWaitMs, longestWriteWait(garden.path, [] { QThread::msleep(1000); }));
        std::atomic<bool> done{false};
        QFuture<double> writer = QtConcurrent::run([&] {
            return longestWriteWait(garden.path, [&] {
                while (!done)
                    QThread::msleep(1);
            });
        });
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        const QString archive = ExportService(garden.db).exportAllToZip();
        exportSeconds += timer.nsecsElapsed() / 1e9;

        state.PauseTiming();
        done = true;
        longestWaitMs = std::max(longestWaitMs, writer.result());
        peakMb = std::max(peakMb, std::max<qint64>(0, peakResidentBytes() - before) / 1048576.0);
        state.counters["archive_mb"] = QFile(archive).size() / 1048576.0;
        QFile::remove(archive);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["file_mb"] = fileMb;
    state.counters["floor_archive_mb"] = floorArchiveMb;
    state.counters["export_ms"] = exportSeconds * 1e3 / runs;
    state.counters["floor_ms"] = floorSeconds * 1e3 / runs;
    state.counters["ratio"] = floorSeconds > 0 ? exportSeconds / floorSeconds : -1;
    state.counters["target_ratio"] = 2;
    state.counters["peak_rss_over_mb"] = peakMb;
    state.counters["target_peak_mb"] = fileMb + 64;
    state.counters["longest_write_wait_ms"] = longestWaitMs;
    state.counters["idle_write_wait_ms"] = idleWaitMs;
    state.counters["target_wait_ms"] = 200;
}
BENCHMARK(BM_ExportFullGarden)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
