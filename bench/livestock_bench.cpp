// A herd of 2,000 animal rows with 50,000 events over five years: a year's production report, the
// dashboard's tallies after a feed, the list with its herd card, and a 500-row top-up, each against
// raw prepared reads (or inserts) of the same rows. And the livestock list's first painted page at
// 200 and 2,000 animals with the memory it took, against the empty file and its statement.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/animals/keyset_pager.h"
#include "data/services/animals/livestock_mutator.h"
#include "data/services/animals/livestock_records.h"
#include "data/services/reports/livestock_production_service.h"
#include "data/services/reports/livestock_production_tallies.h"
#include "features/animals/livestock_list_screen.h"
#include "features/animals/livestock_providers.h"
#include "first_paint.h"
#include "peak_resident.h"
#include "synthetic/bulk_insert.h"
#include "synthetic/synthetic_herd.h"

#include <QDateTime>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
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

// Runs the callable once and drops its result, so callers hand what they compute to DoNotOptimize
// inside it. The clock is steady, so a change of system time cannot distort a pass.
template <class F> double livestockSeconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Steps the statement's rows, touching the first columns; returns the seconds taken.
double livestockRawRead(GardenDatabase& db, const char* sql, const std::vector<std::int64_t>& binds) {
    return livestockSeconds([&] {
        // Taking the lock and preparing the statement both count towards the floor.
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
        // SQLite numbers its parameters from 1, so `binds[0]` goes to the first placeholder. An
        // empty list suits a statement without any.
        for (std::size_t i = 0; i < binds.size(); ++i)
            sqlite3_bind_int64(stmt, int(i) + 1, binds[i]);
        double sink = 0;
        // Every column of every row is measured, and a number is turned into text to get its
        // length.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sink += sqlite3_column_bytes(stmt, c);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sink);
    });
}

void BM_LivestockReportYear(benchmark::State& state) {
    LivestockHerd herd;
    // The year is half-open in local time, from midnight on 1 January 2025 up to but excluding
    // midnight on 1 January 2026. The floor's `>=` and `<` follow the same limits, so an event on
    // the boundary belongs to one year.
    const std::int64_t from = QDateTime(QDate(kLivestockBenchYear, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    const std::int64_t to = QDateTime(QDate(kLivestockBenchYear + 1, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        pass += livestockSeconds([&] {
            const auto data = LivestockProductionService(herd.db).build(kLivestockBenchYear, std::nullopt);
            benchmark::DoNotOptimize(data.health.vaccinations);
        });
        // The floor is the sum of two separate reads: all animals whatever their status, and the
        // events of the year alone.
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
    // The date is fixed at 20 December 2026, so `yearStart` is 1 January 2026 on whatever day the
    // benchmark is run.
    const QDateTime now(QDate(kLivestockBenchYear + 1, 12, 20), QTime(10, 0));
    const std::int64_t yearStart = QDateTime(QDate(now.date().year(), 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        // The feed is written outside the timed call, so `ms_per_pass` holds the tallies alone,
        // while the library's own iteration time includes the write. The floor's filter takes milk
        // and shearing, so the added feeds do not enlarge its result.
        LivestockMutator(herd.db).quickEvent(QStringLiteral("a1"), LivestockEventType::fed);
        pass += livestockSeconds([&] {
            const auto t = computeLivestockProductionTallies(herd.db, now);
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

// One pass reads the first window of the list and then the ten latest goat events, as one figure.
void BM_LivestockListWithHerdCard(benchmark::State& state) {
    LivestockHerd herd;
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        pass += livestockSeconds([&] {
            // The list's first window, as the screen reads it.
            const auto list = LivestockRecords::pager({}, kLivestockWindowRows)->read(herd.db);
            const auto card = LivestockRecords(herd.db).herdEvents(LivestockKind::goat, 10);
            benchmark::DoNotOptimize(list.rows.size() + card.size());
        });
        // Sorting by rowid after the date gives animals acquired on the same day a fixed order.
        // The second read selects the columns of both tables, so the animal behind each event is
        // read too.
        floor += livestockRawRead(
                     herd.db,
                     "SELECT * FROM livestock WHERE status = 'active' AND property_id IS NULL ORDER BY "
                     "acquired_date DESC, rowid DESC LIMIT 51",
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

// Each pass writes 500 feeds twice, once through the mutator and once raw, so the events table
// grows through the run for both sides alike.
void BM_LivestockHerdTopUp500(benchmark::State& state) {
    LivestockHerd herd;
    // 500 active goats of no place.
    herd.db.execute(QStringLiteral("UPDATE livestock SET kind = 'sheep' WHERE kind = 'goat'"));
    // The order matters: the goats were all turned into sheep first, so the herd is now the rows
    // up to rowid 500 and no others. The status is set as well, because some of these rows may not
    // be active.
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
        // The round is part of each raw id, such as raw1-1 or raw2-1, so that a later pass does
        // not repeat the ids of an earlier one.
        ++round;
        // The transaction is inside the timed call, so the floor includes the commit. One
        // statement object serves all 500 rows.
        floor += livestockSeconds([&] {
            herd.db.transaction([&] {
                auto connection = herd.db.connection();
                BulkInsert insert(connection->handle(),
                                  "INSERT INTO livestock_events (id, livestock_id, event_type, occurred_at, "
                                  "created_at, updated_at) VALUES (?, ?, 'fed', ?, ?, ?)");
                // `i` runs from 1 to 500 while the animals are a0 to a499, hence the `i - 1`. The
                // same moment fills the occurred, created and updated columns.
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

// Counts tiles at any depth below the screen by the prefix of their object name.
// `isVisibleTo(screen)` asks whether a tile would show if the screen did, so hidden tiles are left
// out and the state of the window itself does not matter.
int livestockTilesShown(QWidget* screen) {
    int n = 0;
    for (auto* b : screen->findChildren<QPushButton*>())
        if (b->objectName().startsWith(QStringLiteral("livestockTile_")) && b->isVisibleTo(screen))
            ++n;
    return n;
}

// Reads the resident memory of this process from Linux's proc file system. The figure is in units
// of 1,024 bytes, so 2048 kB becomes 2,097,152. Where the file cannot be opened or has no such
// line, the result is 0.
double livestockRssBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression line(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() * 1024 : 0;
}

// The result of one paint: the time until the list is ready, the highest resident memory during
// it, and how far that lies above the level just before.
struct LivestockPaint {
    double seconds = 0;
    double peakBytes = 0;
    double addedBytes = 0;
};

// The list of every kind until its first window of tiles (or the empty page) shows, painted.
LivestockPaint paintLivestockList(const QString& path, int tiles) {
    // Built before the memory is first read, so the container's own setup belongs to the baseline.
    // It must outlive the screen, which is given a bare pointer to it.
    const auto container = bench::benchContainer(path);
    // The peak is reset first; otherwise a higher peak from an earlier paint would be reported for
    // this one.
    resetPeakResident();
    const double before = livestockRssBytes();
    LivestockPaint paint;
    paint.seconds = bench::firstPaintSeconds(
        [&](QWidget* window) { return new LivestockListScreen(std::nullopt, true, container.get(), window); },
        [&](QWidget* screen) {
            // An empty herd is recognised by its own page, because a count of zero tiles would
            // also hold for a list that has not loaded yet.
            if (tiles == 0)
                return screen->findChild<QWidget*>(QStringLiteral("livestockListEmpty"))->isVisibleTo(screen);
            // The match is exact, so the caller must pass precisely the number of tiles that the
            // first window shows.
            return livestockTilesShown(screen) == tiles;
        });
    paint.peakBytes = double(peakResidentBytes());
    paint.addedBytes = paint.peakBytes - before;
    return paint;
}

// The livestock list at 1x (200 animals, 5,000 events) and 10x (2,000, 50,000), against the empty
// file and the first window's statement, in the same run.
void BM_LivestockListFirstPaint(benchmark::State& state) {
    const int scale = int(state.range(0));
    synthetic::SyntheticHerd empty({.animals = 0, .events = 0});
    synthetic::SyntheticHerd herd({.animals = 200 * scale, .events = 5'000 * scale});
    // One animal in nine, rounded up, is taken as not active: at scale 1 that is 208 / 9 = 23,
    // leaving 177, and at scale 10 it is 2008 / 9 = 223, leaving 1,777. This has to agree with how
    // the herd assigns its statuses, since the smaller of this count and the window is the number
    // of tiles waited for.
    const int active = 200 * scale - (200 * scale + 8) / 9;
    double seconds = 0, emptySeconds = 0, floorSeconds = 0, peak = 0, added = 0, emptyAdded = 0;
    int passes = 0;
    for (auto _ : state) {
        // The empty file is painted in every pass, next to the full one, so both meet similar
        // conditions on the machine.
        const LivestockPaint none = paintLivestockList(empty.path, 0);
        const LivestockPaint paint = paintLivestockList(herd.path, std::min(active, kLivestockWindowRows));
        // Reports the paint of the full list as the time of the iteration; the empty paint and the
        // raw read are left out of it.
        state.SetIterationTime(paint.seconds);
        seconds += paint.seconds;
        emptySeconds += none.seconds;
        emptyAdded += none.addedBytes;
        floorSeconds +=
            livestockRawRead(herd.db,
                             "SELECT * FROM livestock WHERE status = 'active' AND property_id IS NULL "
                             "ORDER BY acquired_date DESC, rowid DESC LIMIT 51",
                             {});
        // The peak is the highest of all passes, while the added memory is averaged over them.
        peak = std::max(peak, paint.peakBytes);
        added += paint.addedBytes;
        ++passes;
    }
    state.counters["animals"] = 200 * scale;
    state.counters["empty_ms"] = emptySeconds * 1e3 / passes;
    // Both sums cover the same passes, so their ratio equals the ratio of the averages.
    state.counters["x_empty"] = seconds / emptySeconds;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
    state.counters["x_floor"] = seconds / floorSeconds;
    state.counters["peak_mb"] = peak / 1e6;
    state.counters["added_mb"] = added / passes / 1e6;
    state.counters["empty_added_mb"] = emptyAdded / passes / 1e6;
}
// The arguments 1 and 10 are the scales read through `state.range(0)`. UseManualTime is what makes
// the library use the time set in the loop in place of its own clock.
BENCHMARK(BM_LivestockListFirstPaint)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
