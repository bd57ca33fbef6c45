// The export archive of a full garden (every table filled, about 50 MB, 300 photos) against its
// floor: the archive's two forms of the same tables (one JSON document and a CSV per table) and
// the photos written into a ZIP by raw prepared statements, timed in the same run. Also the export's peak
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
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

using namespace vd;

namespace {

// About 50 MB: the rows of every table, with texts of a real garden's length.
const synthetic::FullSchemaGardenSize kFullGarden{.rowsPerTable = 2'100, .textBytes = 48, .photoRows = 300};

// The floor: what the archive holds, by the shortest means. A connection of its own reads every
// table through raw prepared statements in one read transaction, once for each form, and writes
// the JSON document (the same layout: two spaces a level, a member a line) and a CSV per table
// with its header straight into the ZIP entries with the same library and compression (text at
// the fastest level, photos stored as they are), then puts the file on the disk as the export
// does (flushed and synced).
class FloorEntry {
public:
    // Level 0 selects method 0, which stores the bytes as they are; other levels deflate. A failed
    // open is kept in m_ok and surfaces only in close(), so callers must check that result.
    FloorEntry(QuaZip& zip, const QString& name, int level)
        : m_file(&zip) {
        m_ok = m_file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, level == 0 ? 0 : Z_DEFLATED,
                           level);
    }
    // Callers append straight to this buffer. The reference stays good across flushes, because a
    // flush empties the same object.
    QByteArray& out() { return m_buffer; }
    // Called after each row or photo chunk, so the buffer holds at most about 1 MiB plus the last
    // piece added, whatever the table's size.
    void flushIfFull() {
        if (m_buffer.size() >= (1 << 20))
            flush();
    }
    // Writes what is left in the buffer before ending the entry; the ZIP error is read after the
    // close because ending an entry can fail too.
    bool close() {
        flush();
        m_file.close();
        return m_ok && m_file.getZipError() == 0;
    }

private:
    // After one failed or short write m_ok stays false and later writes are skipped, but the
    // buffer is still emptied so it cannot grow.
    void flush() {
        m_ok = m_ok && m_file.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
    }
    QuaZipFile m_file;
    QByteArray m_buffer;
    bool m_ok = false;
};

// Shared by both forms. Without a precision, to_chars gives the shortest digits that read back as
// the same double, and 32 characters hold those as well as a 64-bit integer.
void floorNumber(QByteArray& out, sqlite3_stmt* stmt, int c) {
    char digits[32];
    if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER) {
        out.append(digits,
                   std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(stmt, c)).ptr - digits);
        return;
    }
    const double value = sqlite3_column_double(stmt, c);
    const QByteArrayView text(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    out.append(text);
    // Keeps a real number recognisable as one: 3.0 comes out of to_chars as "3" and is written
    // "3.0", while 0.5 and 1e+20 stay unchanged.
    if (!text.contains('.') && !text.contains('e'))
        out.append(".0");
}

// Used for text and blobs alike. The view points into SQLite's own memory, so it must be used
// before the statement is stepped or finalized.
QByteArrayView floorText(sqlite3_stmt* stmt, int c) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, c));
    return QByteArrayView(data, sqlite3_column_bytes(stmt, c));
}

// Runs without escapes are copied whole.
void floorJsonString(QByteArray& out, QByteArrayView text) {
    out.append('"');
    // Start of the run not yet copied. For a"b the loop copies a, writes \" and moves this to b,
    // which the last append copies.
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Unsigned, so the bytes of multi-byte UTF-8 characters are 0x80 or more and pass through,
        // instead of comparing as negative control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.sliced(from, i - from));
        from = i + 1;
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, c == '"' || c == '\\' ? "\\%c" : "\\u%04x", c);
        out.append(escaped);
    }
    out.append(text.sliced(from)).append('"');
}

void floorJsonValue(QByteArray& out, sqlite3_stmt* stmt, int c) {
    switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_NULL:
        out.append("null");
        return;
    case SQLITE_TEXT:
        floorJsonString(out, floorText(stmt, c));
        return;
    case SQLITE_BLOB: {
        const QByteArrayView bytes = floorText(stmt, c);
        out.append('[');
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // A blob becomes an array of byte values, one a line, two spaces deeper than its
            // column: bytes 01 and ff give 1 and 255. An empty blob is written as [].
            out.append(i == 0 ? "\n          " : ",\n          ");
            out.append(QByteArray::number(static_cast<unsigned char>(bytes[i])));
        }
        out.append(bytes.isEmpty() ? "]" : "\n        ]");
        return;
    }
    default:
        floorNumber(out, stmt, c);
    }
}

// NULL writes nothing, so in the CSV it looks the same as an empty text; the JSON form keeps the
// two apart.
void floorCsvValue(QByteArray& out, sqlite3_stmt* stmt, int c) {
    switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_NULL:
        return;
    case SQLITE_TEXT: {
        const QByteArrayView text = floorText(stmt, c);
        // Quotes are needed for separators, quotes, line breaks and a space at either end; the
        // emptiness test must come before front() and back().
        const bool quoted = text.contains(',') || text.contains('"') || text.contains('\r') ||
                            text.contains('\n') ||
                            (!text.isEmpty() && (text.front() == ' ' || text.back() == ' '));
        if (!quoted) {
            out.append(text);
            return;
        }
        out.append('"');
        qsizetype from = 0;
        // Each pass copies up to and including a quote, then adds a second one: say "hi" becomes
        // "say ""hi""" with the outer pair.
        for (qsizetype quote = text.indexOf('"'); quote >= 0; quote = text.indexOf('"', from)) {
            out.append(text.sliced(from, quote + 1 - from)).append('"');
            from = quote + 1;
        }
        out.append(text.sliced(from)).append('"');
        return;
    }
    case SQLITE_BLOB:
        out.append("[blob ").append(QByteArray::number(sqlite3_column_bytes(stmt, c)));
        out.append(" bytes \xE2\x80\x94 see JSON]");
        return;
    default:
        floorNumber(out, stmt, c);
    }
}

// A full chunk is as large as the flush limit, so it goes out at once and a large photo is never
// held whole.
bool zipPhoto(QuaZip& zip, const QFileInfo& file) {
    QFile source(file.filePath());
    if (!source.open(QIODevice::ReadOnly))
        return false;
    FloorEntry entry(zip, QStringLiteral("photos/") + file.fileName(), 0);
    while (!source.atEnd()) {
        entry.out().append(source.read(1 << 20));
        entry.flushIfFull();
    }
    return entry.close();
}

// Returns the seconds taken, or -1 when a step it checks fails. The table names are gathered
// before the timer starts.
double rawTwoFormsZippedSeconds(GardenDatabase& db, double& archiveMb) {
    QTemporaryDir work;
    std::vector<QByteArray> names;
    for (const TableBase* table : db.allTables())
        names.push_back(table->actualTableName().toUtf8());
    QElapsedTimer timer;
    timer.start();
    sqlite3* h = nullptr;
    // One thread uses this connection, so SQLite's own locking is turned off for it.
    if (sqlite3_open_v2(db.path().toUtf8().constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return -1;
    const auto prepare = [&](const QByteArray& sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &stmt, nullptr);
        return stmt;
    };
    // One read transaction gives the counts, the JSON and the CSV files the same state of the
    // tables, even if another connection writes meanwhile.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    QFile file(work.filePath(QStringLiteral("floor.zip")));
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QuaZip zip(&file);
    zip.setUtf8Enabled(true);
    zip.setZip64Enabled(true);
    // Closing the ZIP must leave the file open: it is still flushed and synced through its handle
    // afterwards.
    zip.setAutoClose(false);
    if (!zip.open(QuaZip::mdCreate))
        return -1;
    bool ok = true;
    {
        FloorEntry json(zip, QStringLiteral("garden-export.json"), Z_BEST_SPEED);
        QByteArray& out = json.out();
        std::int64_t rows = 0;
        // The total stands at the head of the document, before the tables, so the rows are counted
        // in a pass of their own.
        for (const QByteArray& name : names) {
            sqlite3_stmt* count = prepare("SELECT COUNT(*) FROM \"" + name + '"');
            sqlite3_step(count);
            rows += sqlite3_column_int64(count, 0);
            sqlite3_finalize(count);
        }
        out.append("{\n  \"row_count_total\": ")
            .append(QByteArray::number(rows))
            .append(",\n  \"tables\": {\n");
        for (std::size_t t = 0; t < names.size(); ++t) {
            out.append("    \"").append(names[t]).append("\": [");
            sqlite3_stmt* stmt = prepare("SELECT * FROM \"" + names[t] + '"');
            const int columns = sqlite3_column_count(stmt);
            // Each column's indented key is put together once per table and reused for its rows.
            std::vector<QByteArray> keys;
            for (int c = 0; c < columns; ++c)
                keys.push_back("        \"" + QByteArray(sqlite3_column_name(stmt, c)) + "\": ");
            bool first = true;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                out.append(first ? "\n      {\n" : ",\n      {\n");
                first = false;
                for (int c = 0; c < columns; ++c) {
                    out.append(keys[c]);
                    floorJsonValue(out, stmt, c);
                    out.append(c + 1 < columns ? ",\n" : "\n");
                }
                out.append("      }");
                json.flushIfFull();
            }
            sqlite3_finalize(stmt);
            // A table without rows leaves first true and closes as []; the last table also closes
            // the tables object and the document.
            out.append(first ? "]" : "\n    ]").append(t + 1 < names.size() ? ",\n" : "\n  }\n}");
        }
        // The entry has to end here, as the ZIP takes one open entry at a time and the CSV entries
        // follow.
        ok = json.close();
    }
    for (const QByteArray& name : names) {
        FloorEntry csv(zip, QStringLiteral("tables/") + QString::fromUtf8(name) + QStringLiteral(".csv"),
                       Z_BEST_SPEED);
        QByteArray& out = csv.out();
        sqlite3_stmt* stmt = prepare("SELECT * FROM \"" + name + '"');
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c)
            out.append(c == 0 ? "" : ",").append(sqlite3_column_name(stmt, c));
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                // The line break goes before each row, so the file has none at its end and an
                // empty table is just its header.
                out.append(c == 0 ? "\r\n" : ",");
                floorCsvValue(out, stmt, c);
            }
            csv.flushIfFull();
        }
        sqlite3_finalize(stmt);
        // close() stands first so that it runs even when ok is already false; the photo loop below
        // does the same.
        ok = csv.close() && ok;
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(h);
    for (const QFileInfo& photo : QDir(PhotoService::photosDir()).entryInfoList(QDir::Files))
        ok = zipPhoto(zip, photo) && ok;
    // Closing writes the ZIP's central directory, so it must come before the flush to the system
    // and the sync to the disk.
    zip.close();
    ok = ok && zip.getZipError() == 0 && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    archiveMb = file.size() / 1048576.0;
    return ok ? seconds : -1;
}

// The longest of the writes another connection makes every 5 ms until `whileRunning` returns.
template <class F> double longestWriteWait(const QString& path, F whileRunning) {
    std::atomic<bool> stop{false};
    // The worker uses stop by reference, which holds because result() below waits for it to end.
    // Opening its connection is not timed.
    QFuture<double> writes = QtConcurrent::run([&] {
        GardenDatabase other(path);
        double longest = 0;
        for (int n = 0; !stop; ++n) {
            QElapsedTimer wait;
            wait.start();
            // Replacing the same key keeps the table from growing, while the changing value makes
            // each write a real one.
            other.execute(QStringLiteral("INSERT OR REPLACE INTO kv_cache (key, value) VALUES ('bench', ?)"),
                          {QString::number(n)});
            longest = std::max(longest, wait.nsecsElapsed() / 1e6);
            QThread::msleep(5);
        }
        return longest;
    });
    whileRunning();
    // Must come before result(), which would otherwise wait forever. The result is in
    // milliseconds.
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
        // Runs before the peak is reset, so the floor's own memory is not charged to the export.
        floorSeconds += rawTwoFormsZippedSeconds(garden.db, floorArchiveMb);
        // After the reset the peak is what the process holds now.
        resetPeakResident();
        const qint64 before = peakResidentBytes();
        // The same writes with nothing else running: what a write costs by itself on this disk.
        idleWaitMs = std::max(idleWaitMs, longestWriteWait(garden.path, [] { QThread::msleep(1000); }));
        std::atomic<bool> done{false};
        // The inner call blocks until done is set, so it needs a thread of its own beside the one
        // that writes; this thread stays free for the export.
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
        // Ends the writer's polling; asking for its result first would never return.
        done = true;
        longestWaitMs = std::max(longestWaitMs, writer.result());
        // The peak is the whole process's, so it includes the writing thread's share; a fall below
        // the starting value counts as 0.
        peakMb = std::max(peakMb, std::max<qint64>(0, peakResidentBytes() - before) / 1048576.0);
        state.counters["archive_mb"] = QFile(archive).size() / 1048576.0;
        // Removed each time so that archives do not pile up on the disk between iterations.
        QFile::remove(archive);
        state.ResumeTiming();
    }
    // Times are averaged over the iterations, while the waits and the peak keep their worst value.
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
