// Restoring the export archive of a full garden (every table filled, about 50 MB) into an empty
// garden file, against its floor: the same rows written by raw prepared inserts in one
// transaction, timed in the same run (target: at most 3 times the floor), with `sqlite3 .backup`
// of the full garden reported beside, and the restore's peak memory above what the process held
// before it. Also the deletion diff of an archive against 100,000 plantings (target: under 300 ms).
#include "data/db/garden_database.h"
#include "data/services/backup/export_service.h"
#include "data/services/backup/import_service.h"
#include "data/table/table_base.h"
#include "peak_resident.h"
#include "platform/standard_folders.h"
#include "shared/restore_gaps/entity_labels.h"
#include "support/temp_folders.h"
#include "synthetic/full_schema_garden.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace vd;

namespace {

const synthetic::FullSchemaGardenSize kRestoredGarden{
    .rowsPerTable = 2'100, .textBytes = 48, .photoRows = 300};

// An empty garden file of this schema, copied fresh for every run.
QString emptyGardenTemplate(const QString& folder) {
    const QString path = folder + QStringLiteral("/empty.sqlite");
    GardenDatabase db(path);
    db.selectFirst(QStringLiteral("SELECT 1 AS opened")); // the schema is made on first use
    db.close();
    return path;
}

QString freshCopy(const QString& from, const QString& to) {
    QFile::remove(to);
    QFile::remove(to + QStringLiteral("-journal"));
    QFile::copy(from, to);
    return to;
}

void bindRestoreCell(sqlite3_stmt* statement, int index, const SqlValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value))
        sqlite3_bind_int64(statement, index, *i);
    else if (const auto* d = std::get_if<double>(&value))
        sqlite3_bind_double(statement, index, *d);
    else if (const auto* s = std::get_if<QString>(&value)) {
        const QByteArray text = s->toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    } else if (const auto* b = std::get_if<QByteArray>(&value))
        sqlite3_bind_blob(statement, index, b->constData(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, index);
}

// The floor: every row of the payload through one prepared statement per table, in one
// transaction, reference checks off, into an empty file.
double rawInsertSeconds(const ImportPayload& payload, const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "PRAGMA foreign_keys = OFF; BEGIN", nullptr, nullptr, nullptr);
    for (const ImportTable& table : payload.tables) {
        if (table.columns.isEmpty())
            continue;
        QStringList names, marks;
        for (const QString& column : table.columns) {
            names << u'"' + column + u'"';
            marks << QStringLiteral("?");
        }
        const QByteArray sql =
            (QStringLiteral("INSERT OR IGNORE INTO \"") + table.name + QStringLiteral("\" (") +
             names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')')
                .toUtf8();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
            continue; // a bookkeeping table this file lacks
        table.forEachRow([&](const ImportRow& row) {
            for (const auto& [column, value] : row.cells)
                bindRestoreCell(statement, column + 1, value);
            sqlite3_step(statement);
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        });
        sqlite3_finalize(statement);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_close(db);
    return seconds;
}

double sqliteBackupSeconds(const QString& from, const QString& to) {
    QFile::remove(to);
    QProcess shell;
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"), {from, QStringLiteral(".backup '%1'").arg(to)});
    if (!shell.waitForFinished(120000) || shell.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

// The generator fills with reference checks off and leaves some rows pointing nowhere; a restore
// of this version refuses those, so they go first (deleting a row may orphan others: until none).
void dropDanglingRows(GardenDatabase& db) {
    for (int round = 0; round < 10; ++round) {
        const auto dangling = db.select(QStringLiteral("PRAGMA foreign_key_check"));
        if (dangling.empty())
            return;
        for (const auto& row : dangling)
            db.execute(
                QStringLiteral("DELETE FROM \"%1\" WHERE rowid = ?").arg(row.text(QStringLiteral("table"))),
                {row.value(QStringLiteral("rowid"))});
    }
}

void BM_RestoreFullGarden(benchmark::State& state) {
    test::TempFolders folders;
    synthetic::FullSchemaGarden garden(kRestoredGarden);
    dropDanglingRows(garden.db);
    const QString archive = ExportService(garden.db).exportAllToZip();
    const QString empty = emptyGardenTemplate(folders.root());
    const QString target = folders.root() + QStringLiteral("/target.sqlite");
    const QString floorTarget = folders.root() + QStringLiteral("/floor.sqlite");

    double restoreSeconds = 0, floorSeconds = 0, backupSeconds = 0, peakMb = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        backupSeconds += sqliteBackupSeconds(garden.path, folders.root() + QStringLiteral("/backup.sqlite"));
        freshCopy(empty, target);
        GardenDatabase db(target);
        resetPeakResident();
        const qint64 before = peakResidentBytes();
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        ImportService service(db);
        const ImportPreview preview = service.preview(archive);
        rows = service.apply(*preview.payload).rowsRestored;
        restoreSeconds += timer.nsecsElapsed() / 1e9;

        state.PauseTiming();
        peakMb = std::max(peakMb, std::max<qint64>(0, peakResidentBytes() - before) / 1048576.0);
        floorSeconds += rawInsertSeconds(*preview.payload, freshCopy(empty, floorTarget));
        db.close();
        QDir(ExportService::restorePointsDir()).removeRecursively();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["archive_mb"] = QFile(archive).size() / 1048576.0;
    state.counters["file_mb"] = garden.fileBytes() / 1048576.0;
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["restore_ms"] = restoreSeconds * 1e3 / runs;
    state.counters["raw_inserts_ms"] = floorSeconds * 1e3 / runs;
    state.counters["ratio"] = floorSeconds > 0 ? restoreSeconds / floorSeconds : -1;
    state.counters["target_ratio"] = 3;
    state.counters["sqlite_backup_ms"] = backupSeconds * 1e3 / runs;
    state.counters["peak_rss_over_mb"] = peakMb;
}
BENCHMARK(BM_RestoreFullGarden)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows an archive of a small garden lacks, against a file of 100,000 plantings.
void BM_RestoreDeletionDiff(benchmark::State& state) {
    test::TempFolders folders;
    synthetic::FullSchemaGarden garden({.rowsPerTable = 10, .textBytes = 24, .photoRows = 1});
    dropDanglingRows(garden.db);
    const QString archive = ExportService(garden.db).exportAllToZip();
    QStringList columns;
    for (const auto& column : garden.db.select(QStringLiteral("PRAGMA table_info(plantings)")))
        if (column.text(QStringLiteral("name")) != QStringLiteral("id"))
            columns << u'"' + column.text(QStringLiteral("name")) + u'"';
    garden.db.execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "100000) INSERT INTO plantings (\"id\", %1) SELECT 'bulk-' || n.i, %1 "
                       "FROM n, (SELECT * FROM plantings LIMIT 1)")
            .arg(columns.join(QStringLiteral(", "))));
    ImportService service(garden.db);
    const ImportPreview preview = service.preview(archive);
    // What the preview does before it shows: the diff over ids, then the shown columns of the
    // first page of each table with losses.
    std::int64_t lost = 0;
    std::size_t shown = 0;
    for (auto _ : state) {
        const DeletionDiff diff = service.deletionDiff(*preview.payload);
        lost = diff.count();
        shown = 0;
        for (const DeletionLossTable& table : diff.tables) {
            const std::vector<std::int64_t> page(
                table.rowIds.begin(),
                table.rowIds.begin() +
                    std::min<std::ptrdiff_t>(50, static_cast<std::ptrdiff_t>(table.rowIds.size())));
            shown += service.deletionRows(table.table, page, entityRowDetailColumns()).size();
        }
    }
    state.counters["plantings"] =
        static_cast<double>(garden.db.tableNamed(QStringLiteral("plantings"))->count());
    state.counters["rows_lost"] = static_cast<double>(lost);
    state.counters["rows_read"] = static_cast<double>(shown);
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_RestoreDeletionDiff)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
