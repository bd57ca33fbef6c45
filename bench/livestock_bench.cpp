// A herd of 2,000 animal rows with 50,000 events over five years: a year's production report, the
// dashboard's tallies after a feed, the list with its herd card, and a 500-row top-up, each against
// raw prepared reads (or inserts) of the same rows.
#include "bulk_insert.h"
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/animals/livestock_mutator.h"
#include "data/services/animals/livestock_production_service.h"
#include "data/services/animals/livestock_production_tallies.h"
#include "data/services/animals/livestock_records.h"
#include "synthetic/synthetic_herd.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kLivestockBenchYear = 2025;

// Five years from 2021: the report's year 2025 is the last.
struct LivestockHerd : synthetic::SyntheticHerd {
    LivestockHerd()
        : SyntheticHerd({.firstYear = kLivestockBenchYear - 4}) {}
};

template <class F> double livestockSeconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Steps the statement's rows, touching the first columns; returns the seconds taken.
double livestockRawRead(GardenDatabase& db, const char* sql, const std::vector<std::int64_t>& binds) {
    return livestockSeconds([&] {
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
        for (std::size_t i = 0; i < binds.size(); ++i)
            sqlite3_bind_int64(stmt, int(i) + 1, binds[i]);
        double sink = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sink += sqlite3_column_bytes(stmt, c);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sink);
    });
}

void BM_LivestockReportYear(benchmark::State& state) {
    LivestockHerd herd;
    const std::int64_t from = QDateTime(QDate(kLivestockBenchYear, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    const std::int64_t to = QDateTime(QDate(kLivestockBenchYear + 1, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        pass += livestockSeconds([&] {
            const auto data = LivestockProductionService(herd.db).build(kLivestockBenchYear, std::nullopt);
            benchmark::DoNotOptimize(data.health.vaccinations);
        });
        floor += livestockRawRead(herd.db, "SELECT * FROM livestock", {}) +
                 livestockRawRead(herd.db,
                                  "SELECT * FROM livestock_events WHERE occurred_at >= ? AND occurred_at < ? "
                                  "ORDER BY occurred_at",
                                  {from, to});
        ++passes;
    }
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
}
BENCHMARK(BM_LivestockReportYear)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LivestockTalliesAfterAFeed(benchmark::State& state) {
    LivestockHerd herd;
    const QDateTime now(QDate(kLivestockBenchYear + 1, 12, 20), QTime(10, 0));
    const std::int64_t yearStart = QDateTime(QDate(now.date().year(), 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        LivestockMutator(herd.db).quickEvent(QStringLiteral("a1"), LivestockEventType::fed);
        pass += livestockSeconds([&] {
            const auto t = LivestockProductionTallies::compute(herd.db, now);
            benchmark::DoNotOptimize(t.kindsPresent.size());
        });
        floor +=
            livestockRawRead(herd.db,
                             "SELECT l.kind, e.unit, e.value FROM livestock_events e JOIN livestock l ON "
                             "l.id = e.livestock_id WHERE e.event_type IN ('milkLogged', 'sheared') AND "
                             "e.occurred_at >= ?",
                             {yearStart});
        ++passes;
    }
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
}
BENCHMARK(BM_LivestockTalliesAfterAFeed)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LivestockListWithHerdCard(benchmark::State& state) {
    LivestockHerd herd;
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        pass += livestockSeconds([&] {
            LivestockRecords records(herd.db);
            const auto list = records.active(std::nullopt);
            const auto card = records.herdEvents(LivestockKind::goat, 10);
            benchmark::DoNotOptimize(list.size() + card.size());
        });
        floor += livestockRawRead(
                     herd.db,
                     "SELECT * FROM livestock WHERE status = 'active' AND property_id IS NULL ORDER BY "
                     "acquired_date DESC",
                     {}) +
                 livestockRawRead(
                     herd.db,
                     "SELECT e.*, l.* FROM livestock_events e JOIN livestock l ON l.id = e.livestock_id "
                     "WHERE l.kind = 'goat' ORDER BY e.occurred_at DESC LIMIT 10",
                     {});
        ++passes;
    }
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
}
BENCHMARK(BM_LivestockListWithHerdCard)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LivestockHerdTopUp500(benchmark::State& state) {
    LivestockHerd herd;
    // 500 active goats of no place.
    herd.db.execute(QStringLiteral("UPDATE livestock SET kind = 'sheep' WHERE kind = 'goat'"));
    herd.db.execute(
        QStringLiteral("UPDATE livestock SET kind = 'goat', status = 'active' WHERE rowid <= 500"));
    const std::int64_t at = QDateTime(QDate(kLivestockBenchYear, 6, 1), QTime(9, 0)).toSecsSinceEpoch();
    double pass = 0, floor = 0;
    int passes = 0, round = 0;
    for (auto _ : state) {
        pass += livestockSeconds([&] {
            const int n = LivestockMutator(herd.db).topUpHerd(
                {.kind = LivestockKind::goat, .occurredAt = QDateTime::fromSecsSinceEpoch(at)});
            benchmark::DoNotOptimize(n);
        });
        ++round;
        floor += livestockSeconds([&] {
            herd.db.transaction([&] {
                auto connection = herd.db.connection();
                BulkInsert insert(connection->handle(),
                                  "INSERT INTO livestock_events (id, livestock_id, event_type, occurred_at, "
                                  "created_at, updated_at) VALUES (?, ?, 'fed', ?, ?, ?)");
                for (int i = 1; i <= 500; ++i)
                    insert
                        .text(1, QByteArray("raw") + QByteArray::number(round) + '-' + QByteArray::number(i))
                        .text(2, QByteArray("a") + QByteArray::number(i - 1))
                        .integer(3, at)
                        .integer(4, at)
                        .integer(5, at)
                        .run();
            });
        });
        ++passes;
    }
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
}
BENCHMARK(BM_LivestockHerdTopUp500)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
