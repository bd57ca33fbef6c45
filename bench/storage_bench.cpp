// Storage layer costs: writes with many open query streams, and the typed insert path against a raw
// prepared sqlite3 insert of the same row.
#include "data/db/connection.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "data/tables/recommendation_prefs_table.h"
#include "data/tables/reminders_table.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

// Two benchmarks measure what the storage layer costs, using database files in temporary
// directories. One writes 1,000 rows while 50 count streams listen, then reports time per write
// and how many stream runs the writes caused. The other times 1,000 inserts through the table
// layer and 1,000 through a raw prepared statement, in turn, inside the same transaction. Stream
// runs depend on both this thread's event loop and the data thread, so landStreamRuns has to
// settle them before run counts are compared.
struct BenchDatabase {
    // Must stay above db: the database path is taken from dir, and reverse destruction closes the
    // database before the directory is removed.
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
};

// Lets the change notices reach the streams and their runs on the data thread land (a landing
// may start one more run).
void landStreamRuns() {
    // Events come first in a round so that pending notices can queue their runs before the drain;
    // the last processEvents takes what the final drain posted back.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        DataThread::drain();
    }
    QCoreApplication::processEvents();
}

constexpr int kWrites = 1000;
constexpr int kStreams = 50;

// 50 count streams on the first 50 tables; every write goes to one of them (kv_cache is not among
// them, so each write is also matched against streams that must not re-run).
void BM_WritesWithOpenStreams(benchmark::State& state) {
    // With 1 the notices are delivered after every write; with 0 they gather until landStreamRuns,
    // so comparing stream_reruns shows how far a burst of writes is merged.
    const bool oneTurnPerWrite = state.range(0) != 0;
    double totalSeconds = 0;
    std::int64_t reruns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchDatabase b;
        std::vector<std::shared_ptr<QueryStream<std::int64_t>>> streams;
        const auto& decls = GardenDatabase::allDeclarations();
        for (int i = 0; i < kStreams; ++i) {
            const QString table = QString::fromLatin1(decls[i]->sqlName);
            // The table name is captured by value because the query also runs after this loop turn
            // has ended, while db is a reference into b, which must outlive the streams.
            auto stream = b.db.watch<std::int64_t>({table}, [&db = b.db, table] {
                return db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(table))
                    ->integer("n");
            });
            stream->listen([](std::int64_t) {});
            streams.push_back(stream);
        }
        // The first run of every stream lands here, before the baseline is taken, so that only
        // runs caused by the writes are counted.
        landStreamRuns();
        std::int64_t runsBefore = 0;
        for (const auto& s : streams)
            runsBefore += s->runCount();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kWrites; ++i) {
            // Ten domains take turns, each time with new JSON: write 3 gives d3 {"n":3} and write
            // 13 gives d3 {"n":13}.
            b.db.recommendationPrefs().insertOnConflictUpdate(
                {.domain = QStringLiteral("d%1").arg(i % 10),
                 .prefsJson = QStringLiteral("{\"n\":%1}").arg(i)});
            if (oneTurnPerWrite)
                QCoreApplication::processEvents();
        }
        // Still inside the stopwatch, so the writes are charged for the stream runs they set off.
        landStreamRuns();
        totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        // Adds lifetime run counts, then takes off this iteration's baseline: 50 runs before and
        // 57 after add 7.
        for (const auto& s : streams)
            reruns += s->runCount();
        reruns -= runsBefore;
        streams.clear();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    // For example, 0.3 s over 3 iterations of 1,000 writes gives 100 µs per write.
    state.counters["us_per_write"] = totalSeconds * 1e6 / (iterations * kWrites);
    state.counters["stream_reruns"] = static_cast<double>(reruns) / iterations;
    state.counters["writes"] = kWrites;
}
BENCHMARK(BM_WritesWithOpenStreams)
    ->ArgName("turn_per_write")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The "typed-" prefix keeps these ids apart from the "raw-" ones, so both inserts can use the same
// number in one table.
RemindersCompanion reminderRow(int i, const QDateTime& when) {
    return RemindersCompanion{.id = QStringLiteral("typed-%1").arg(i),
                              .title = QStringLiteral("Water the beds"),
                              .body = QStringLiteral("Deep soak"),
                              .scheduledFor = when,
                              .status = ReminderStatus::pending,
                              .notes = QStringLiteral("[user]")};
}

// Integrity check + insert through the table layer, against a raw prepared insert of the same row on
// the same connection; both inside one transaction so that neither pays for a commit per row.
void BM_TypedInsertVersusRawInsert(benchmark::State& state) {
    BenchDatabase b;
    auto& db = b.db;
    auto conn = db.connection();
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1750000000);
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(
        conn->handle(),
        "INSERT INTO reminders (id, title, body, scheduled_for, status, notes) VALUES (?, ?, ?, ?, ?, ?)", -1,
        &raw, nullptr);
    const QByteArray title = "Water the beds", body = "Deep soak", status = "pending", notes = "[user]";
    int serial = 0;
    double typedSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        // The database is kept across iterations, so ids must not repeat: the first iteration uses
        // 0 to 999, the second 1,000 to 1,999.
        const int first = serial;
        serial += kWrites;
        db.transaction([&] {
            auto start = std::chrono::steady_clock::now();
            for (int i = first; i < first + kWrites; ++i)
                db.reminders().insert(reminderRow(i, when));
            typedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

            start = std::chrono::steady_clock::now();
            for (int i = first; i < first + kWrites; ++i) {
                const QByteArray id = "raw-" + QByteArray::number(i);
                // SQLITE_TRANSIENT makes SQLite copy the id, which is gone after this loop turn;
                // the SQLITE_STATIC texts below live until after the statement is finalized.
                sqlite3_bind_text(raw, 1, id.constData(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(raw, 2, title.constData(), static_cast<int>(title.size()), SQLITE_STATIC);
                sqlite3_bind_text(raw, 3, body.constData(), static_cast<int>(body.size()), SQLITE_STATIC);
                sqlite3_bind_int64(raw, 4, when.toSecsSinceEpoch());
                sqlite3_bind_text(raw, 5, status.constData(), static_cast<int>(status.size()), SQLITE_STATIC);
                sqlite3_bind_text(raw, 6, notes.constData(), static_cast<int>(notes.size()), SQLITE_STATIC);
                if (sqlite3_step(raw) != SQLITE_DONE)
                    state.SkipWithError("raw insert failed");
                // A stepped statement must be reset before it can be bound again for the next row.
                sqlite3_reset(raw);
            }
            // Taken before the lambda returns, so the shared commit falls in neither total.
            rawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        // Events left by the inserts are handled outside both stopwatches.
        QCoreApplication::processEvents();
    }
    // SQLite cannot fully close a connection that still has an open statement, so this comes
    // before the database goes out of scope.
    sqlite3_finalize(raw);
    const double rows = static_cast<double>(state.iterations()) * kWrites;
    state.counters["typed_us_per_row"] = typedSeconds * 1e6 / rows;
    state.counters["raw_us_per_row"] = rawSeconds * 1e6 / rows;
    state.counters["typed_to_raw_ratio"] = rawSeconds > 0 ? typedSeconds / rawSeconds : 0;
}
BENCHMARK(BM_TypedInsertVersusRawInsert)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
