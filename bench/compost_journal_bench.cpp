// A bin's page and the journal list at scale: 200 bins, one with 10,000 events, read with its
// freshness; 20,000 journal entries listed, and the journal screen painted over them. Each against
// raw prepared reads of the same rows.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/compost/compost_service.h"
#include "data/services/journal/journal_service.h"
#include "features/journal/journal_entry_list_model.h"
#include "features/journal/journal_screen.h"
#include "first_paint.h"
#include "synthetic/bulk_insert.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

// Only the first bin, bin0, receives events; the other 199 just lengthen the bin list.
constexpr int kCompostBenchBins = 200;
constexpr int kCompostBenchEvents = 10'000;
constexpr int kJournalBenchEntries = 20'000;

// One garden serves the compost and the journal benchmarks. The order of the members matters: `db`
// and `path` are built from `dir`, and `now` from `zone`, so each must follow what it uses.
struct CompostJournalGarden {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
    // A named zone together with a fixed date keeps the result the same on machines set to other
    // zones.
    QTimeZone zone{"Europe/Berlin"};
    std::int64_t now = QDateTime(QDate(2026, 4, 20), QTime(9, 0), zone).toSecsSinceEpoch();

    // The file that `db` has open, kept as a path so that the screen benchmark can build
    // containers on it.
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));

    CompostJournalGarden() {
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('me')"));
            auto connection = db.connection();
            BulkInsert bins(connection->handle(),
                            "INSERT INTO compost_bins (id, user_profile_id, name, method, started_at) "
                            "VALUES (?, 'me', ?, 'hotPile', ?)");
            for (int b = 0; b < kCompostBenchBins; ++b)
                bins.text(1, QByteArray("bin") + QByteArray::number(b))
                    .text(2, QByteArray("Pile ") + QByteArray::number(b))
                    .integer(3, now - 400 * 86'400LL)
                    .run();
            static const char* types[] = {"turned", "watered", "addedBrowns", "temperatureCheck"};
            BulkInsert events(connection->handle(), "INSERT INTO compost_events (id, bin_id, type, "
                                                    "occurred_at, temp_f) VALUES (?, 'bin0', ?, ?, ?)");
            // Events lie one hour apart, going back from `now`, and cycle through the four types,
            // 2,500 of each. Event 5, for example, is a watering five hours ago with 125 as its
            // temperature; each type gets a temperature, not just the checks.
            for (int e = 0; e < kCompostBenchEvents; ++e)
                events.text(1, QByteArray("ev") + QByteArray::number(e))
                    .text(2, types[e % 4])
                    .integer(3, now - e * 3'600LL)
                    .integer(4, 120 + e % 30)
                    .run();
            BulkInsert entries(
                connection->handle(),
                "INSERT INTO journal_entries (id, entry_date, title, body) VALUES (?, ?, ?, ?)");
            // Entries lie two hours apart and reach back about 1,666 days. No two share a date, so
            // `entry_date` alone settles their order. Every third one, starting with j0, has an
            // empty title.
            for (int j = 0; j < kJournalBenchEntries; ++j)
                entries.text(1, QByteArray("j") + QByteArray::number(j))
                    .integer(2, now - j * 7'200LL)
                    .text(3, j % 3 ? QByteArray("First frost") : QByteArray())
                    .text(4,
                          QByteArray("The robins are back in the hedge by the gate; the soil is still cold."))
                    .run();
        });
    }

    // The same rows by the shortest means: one prepared statement, every column read.
    double rawSeconds(const char* sql, int columns) {
        // The clock starts before the connection is fetched and stops after the statement is
        // finalized, so the floor includes the whole cost of one uncached read.
        const auto start = std::chrono::steady_clock::now();
        auto connection = db.connection();
        std::int64_t sink = 0;
        {
            // Guards the direct use of the handle for as long as the statement lives.
            std::lock_guard lock(connection->mutex());
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < columns; ++c)
                    sink += sqlite3_column_bytes(stmt, c) + sqlite3_column_int64(stmt, c);
            sqlite3_finalize(stmt);
        }
        benchmark::DoNotOptimize(sink);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// Runs `pass` and `floor` by turns, so both meet the same state of the machine. `pass` is timed
// here, while `floor` must time itself and return seconds. The library's own figure covers both;
// the counters keep them apart.
template <class Pass, class Floor>
void compostJournalMeasure(benchmark::State& state, Pass pass, Floor floor) {
    double passSeconds = 0, floorSeconds = 0;
    int passes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        passSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        floorSeconds += floor();
        ++passes;
    }
    state.counters["ms_per_pass"] = passSeconds * 1e3 / passes;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
    // A ratio of 3 means the service took three times as long as the raw read; 0 stands for a
    // floor that measured no time.
    state.counters["ratio"] = floorSeconds > 0 ? passSeconds / floorSeconds : 0;
}

// One pass does what a bin's page needs: all bins, the events of bin0 and the freshness worked out
// from them. The service is created anew in each pass, so its construction counts too.
void BM_CompostBinDetail(benchmark::State& state) {
    CompostJournalGarden garden;
    const QDateTime now = QDateTime::fromSecsSinceEpoch(garden.now, garden.zone);
    compostJournalMeasure(
        state,
        [&] {
            CompostService service(garden.db);
            const auto bins = service.bins();
            const auto events = service.events(QStringLiteral("bin0"));
            const auto fresh = compostFreshness(bins.front(), events, now, garden.zone);
            benchmark::DoNotOptimize(fresh.watered.days);
        },
        [&] {
            // Two statements make up the floor, one over the 200 bins and one over the 10,000
            // events. The last argument of each is its column count and must change with the
            // SELECT list.
            return garden.rawSeconds(
                       "SELECT id, user_profile_id, name, method, status, started_at, notes, "
                       "property_id, latitude, longitude, created_at, updated_at FROM compost_bins",
                       12) +
                   garden.rawSeconds(
                       "SELECT id, bin_id, type, occurred_at, temp_f, notes, created_at, updated_at "
                       "FROM compost_events WHERE bin_id = 'bin0' ORDER BY occurred_at DESC",
                       8);
        });
}
BENCHMARK(BM_CompostBinDetail)->Unit(benchmark::kMillisecond)->Iterations(10);

// Lists all 20,000 entries through the service. The floor sorts them as well, so the ratio does
// not charge the service for the sorting.
void BM_JournalList(benchmark::State& state) {
    CompostJournalGarden garden;
    compostJournalMeasure(
        state,
        [&] {
            const auto entries = JournalService(garden.db).entries();
            benchmark::DoNotOptimize(entries.size());
        },
        [&] {
            return garden.rawSeconds(
                "SELECT id, entry_date, title, body, linked_entity_type, linked_entity_id, "
                "created_at, updated_at FROM journal_entries "
                "ORDER BY entry_date DESC, created_at DESC, rowid DESC",
                8);
        });
}
BENCHMARK(BM_JournalList)->Unit(benchmark::kMillisecond)->Iterations(10);

// The journal screen built until its 20,000 rows are listed and painted, each time on a container
// of its own so the rows are read again.
void BM_JournalScreenFirstPaint(benchmark::State& state) {
    CompostJournalGarden garden;
    int rows = 0;
    // Returns the seconds of one first paint. The container is made before the measured call and
    // outlives it, as the screen holds a plain pointer to it. The second callback tells whether
    // the screen has reached its list state, and notes the row count on the way.
    const auto paint = [&] {
        auto container = bench::benchContainer(garden.path);
        return bench::firstPaintSeconds(
            [&](QWidget* window) { return new JournalScreen(container.get(), window); },
            [&](JournalScreen* screen) {
                rows = screen->model()->rowCount();
                return screen->state() == QStringLiteral("list");
            });
    };
    paint(); // as the program has been started before
    double paintSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const double seconds = paint();
        paintSeconds += seconds;
        // Hands the library the paint time alone, which leaves out building the container and
        // reading the floor. UseManualTime at the registration is what makes this value count.
        state.SetIterationTime(seconds);
        floorSeconds +=
            garden.rawSeconds("SELECT id, entry_date, title, body, linked_entity_type, linked_entity_id, "
                              "created_at, updated_at FROM journal_entries "
                              "ORDER BY entry_date DESC, created_at DESC, rowid DESC",
                              8);
    }
    const double n = static_cast<double>(state.iterations());
    // The row count from the last check of the screen; it should equal the 20,000 seeded entries,
    // which shows that the whole list was there when painted.
    state.counters["rows"] = rows;
    state.counters["paint_ms"] = paintSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio"] = floorSeconds > 0 ? paintSeconds / floorSeconds : 0;
}
BENCHMARK(BM_JournalScreenFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
