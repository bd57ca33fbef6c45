// Five years of a busy homestead (500,000 weather samples, 20,000 egg logs, 5,000 journal
// entries, 2,000 plantings, 300 animals, 100 hives): one year's season in review against the raw
// prepared reads of that year's rows, and its PDF.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/reports/season_in_review_pdf_report.h"
#include "data/services/reports/season_in_review_service.h"
#include "l10n/app_localizations.h"
#include "synthetic/bulk_insert.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

// Fills a throwaway database with synthetic homestead records, then times two stages of a yearly
// report: collecting the data and rendering it as a PDF. Each benchmark builds its own garden
// before its timed loop, so inserting rows never counts as measured work. The collecting benchmark
// follows every service build with plain SQLite reads on the same database and reports both
// averages, which shows how much the service costs above bare row access. The PDF benchmark
// collects once up front and times rendering alone.
constexpr int kSeasonBenchYear = 2025;
constexpr int kSeasonBenchFirstYear = 2021;

struct SeasonBenchGarden {
    QTemporaryDir dir;
    // Must stay declared after dir: the path comes from dir, and reverse destruction order
    // destroys the database before the temporary folder is removed.
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};

    SeasonBenchGarden() {
        db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u', 'Bench')"));
        db.execute(QStringLiteral("INSERT INTO crops (id, name) VALUES ('c', 'Tomato')"));
        db.execute(
            QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('v', 'c', 'Brandywine')"));
        db.execute(QStringLiteral("INSERT INTO flocks (id, name) VALUES ('f', 'Layers')"));
        const std::int64_t first =
            QDateTime(QDate(kSeasonBenchFirstYear, 1, 1), QTime(12, 0)).toSecsSinceEpoch();
        const std::int64_t span = std::int64_t{5} * 365 * 86'400;
        // Spreads n rows evenly from noon on 1 January 2021, multiplying before dividing so the
        // fractional step isn't lost. The span is 157,680,000 seconds, so 500,000 samples land
        // about 315 seconds apart and 2,000 plantings 78,840 seconds apart. Because i stays below
        // n and 2024 is a leap year, the last row falls before noon on 31 December 2025, leaving
        // roughly a fifth of each dated table in the benchmarked year.
        const auto at = [&](int i, int n) { return first + span * i / n; };
        db.transaction([&] {
            auto c = db.connection();
            BulkInsert sample(c->handle(),
                              "INSERT INTO weather_samples (id, sampled_at, temp_f, precip_today_in, "
                              "source) VALUES (?, ?, ?, ?, 'ambient')");
            for (int i = 0; i < 500'000; ++i)
                sample.text(1, "w" + QByteArray::number(i))
                    .integer(2, at(i, 500'000))
                    .text(3, QByteArray::number(40 + i % 50))
                    .text(4, QByteArray::number((i % 288) / 1000.0))
                    .run();
            BulkInsert egg(c->handle(), "INSERT INTO egg_logs (id, flock_id, logged_for_date, count, "
                                        "is_stash_find) VALUES (?, 'f', ?, 5, 0)");
            for (int i = 0; i < 20'000; ++i)
                egg.text(1, "e" + QByteArray::number(i)).integer(2, at(i, 20'000)).run();
            BulkInsert journal(c->handle(),
                               "INSERT INTO journal_entries (id, entry_date, body, linked_entity_type, "
                               "linked_entity_id) VALUES (?, ?, 'A note on the beds', 'planting', ?)");
            // Links wrap over the planting ids p0 to p1999 inserted below, so p0 to p999 get three
            // entries and the rest two. Lowering the planting count without changing this modulus
            // would leave links to ids that don't exist.
            for (int i = 0; i < 5'000; ++i)
                journal.text(1, "j" + QByteArray::number(i))
                    .integer(2, at(i, 5'000))
                    .text(3, "p" + QByteArray::number(i % 2'000))
                    .run();
            BulkInsert planting(c->handle(),
                                "INSERT INTO plantings (id, variety_id, started_method, started_date, "
                                "status) VALUES (?, 'v', 'directSow', ?, 'active')");
            for (int i = 0; i < 2'000; ++i)
                planting.text(1, "p" + QByteArray::number(i)).integer(2, at(i, 2'000)).run();
            BulkInsert animal(c->handle(),
                              "INSERT INTO livestock (id, kind, group_size, sex, acquired_date, "
                              "acquired_method, status) VALUES (?, 'goat', 1, 'female', 0, 'purchased', "
                              "'active')");
            for (int i = 0; i < 300; ++i)
                animal.text(1, "a" + QByteArray::number(i)).run();
            BulkInsert hive(c->handle(), "INSERT INTO hives (id, name, hive_type, established_date, status) "
                                         "VALUES (?, 'Hive', 'langstroth', 0, 'active')");
            for (int i = 0; i < 100; ++i)
                hive.text(1, "h" + QByteArray::number(i)).run();
        });
    }
};

double seasonRawReadSeconds(GardenDatabase& db) {
    const auto window = SeasonInReviewService::windowOf(kSeasonBenchYear);
    // The clock starts before the connection is obtained, so locking, preparing and finalizing
    // count towards the floor along with stepping.
    const auto start = std::chrono::steady_clock::now();
    auto connection = db.connection();
    {
        std::lock_guard lock(connection->mutex());
        // The plantings query has no lower bound, so plantings started in earlier years are read
        // too; livestock and hives are read whole.
        for (const char* sql :
             {"SELECT sampled_at, temp_f, precip_today_in FROM weather_samples WHERE sampled_at "
              ">= ?1 AND sampled_at <= ?2",
              "SELECT logged_for_date, count, bird_id FROM egg_logs WHERE logged_for_date >= ?1 "
              "AND logged_for_date <= ?2",
              "SELECT * FROM journal_entries WHERE entry_date >= ?1 AND entry_date <= ?2",
              "SELECT * FROM plantings WHERE started_date <= ?2", "SELECT kind, group_size FROM livestock",
              "SELECT id, name, status FROM hives"}) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
            // Both bounds are bound for every query. The last two have no parameters, so SQLite
            // answers these calls with a range error, which is ignored, and the queries run
            // unfiltered.
            sqlite3_bind_int64(stmt, 1, window.start);
            sqlite3_bind_int64(stmt, 2, window.end);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
            sqlite3_finalize(stmt);
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SeasonInReviewBuild(benchmark::State& state) {
    SeasonBenchGarden garden;
    double passSeconds = 0, floorSeconds = 0;
    int passes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto data = SeasonInReviewService(garden.db).build(kSeasonBenchYear);
        benchmark::DoNotOptimize(data.journal.totalEntries);
        passSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Runs inside the loop but outside passSeconds. The library's own time per iteration
        // therefore covers build and raw reads together, and only the counters separate them.
        floorSeconds += seasonRawReadSeconds(garden.db);
        ++passes;
    }
    // Seconds become mean milliseconds: 0.25 seconds over 5 passes gives 50.
    state.counters["ms_per_pass"] = passSeconds * 1e3 / passes;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
}
// A fixed iteration count avoids the library's calibration runs, each of which would fill another
// garden.
BENCHMARK(BM_SeasonInReviewBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SeasonInReviewPdf(benchmark::State& state) {
    SeasonBenchGarden garden;
    const auto data = SeasonInReviewService(garden.db).build(kSeasonBenchYear);
    const AppLocalizations& texts = lookupAppLocalizations(QStringLiteral("en"));
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = SeasonInReviewPdfReport::build(data, texts).size();
    // Holds the size from the last iteration only, in units of 1024 bytes, so 51,200 bytes shows
    // as 50.
    state.counters["pdf_kb"] = double(bytes) / 1024;
}
BENCHMARK(BM_SeasonInReviewPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
