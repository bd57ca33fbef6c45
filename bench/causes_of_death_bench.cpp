// The insights' causes of plant death at scale: 20,000 plantings (half archived for a death),
// 50,000 partial-loss events, counted for every place and for one; against raw prepared reads of
// the same rows.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/insights/causes_of_death_service.h"
#include "synthetic/bulk_insert.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

// Even-numbered plantings are archived, which makes 10,000, or 2,000 for each of the five reasons.
constexpr int kDeathBenchPlantings = 20'000;
// Events are dealt round the plantings in turn, so the first 10,000 plantings get three each and
// the rest get two.
constexpr int kDeathBenchEvents = 50'000;

// The garden both benchmark variants read. `now` is a fixed moment, so the ages of the rows do not
// depend on the day of the run. `dir` is declared before `db` and so outlives it when the members
// are destroyed.
struct DeathsGarden {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
    QDateTime now = QDateTime(QDate(2026, 6, 15), QTime(10, 0));

    DeathsGarden() {
        static const char* reasons[] = {"killedByCold", "killedByPests", "died", "killedByHeat",
                                        "harvestedOut"};
        const std::int64_t t = now.toSecsSinceEpoch();
        // Rows go in from parent to child (profile, property, crops, varieties, plantings,
        // events), so each id a row names already exists. Keep that order when adding tables.
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('me')"));
            db.execute(
                QStringLiteral("INSERT INTO properties (id, user_profile_id, name) VALUES ('a', 'me', 'A')"));
            db.execute(
                QStringLiteral("INSERT INTO crops (id, name, is_perennial) VALUES ('tomato', 'tomato', 0)"));
            db.execute(
                QStringLiteral("INSERT INTO crops (id, name, is_perennial) VALUES ('apple', 'apple', 1)"));
            db.execute(QStringLiteral(
                "INSERT INTO varieties (id, crop_id, name) VALUES ('t', 'tomato', 'Unspecified')"));
            db.execute(
                QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('g', 'apple', 'gala')"));
            // Declared ahead of the two bulk inserts, which work on its raw handle, so it is
            // released after them.
            auto connection = db.connection();
            BulkInsert plantings(
                connection->handle(),
                "INSERT INTO plantings (id, variety_id, property_id, started_method, started_date, "
                "status, archived_at, archived_reason) VALUES (?, ?, 'a', 'directSow', ?, ?, ?, ?)");
            for (int p = 0; p < kDeathBenchPlantings; ++p) {
                // Planting 6, for example, is archived, belongs to the perennial apple because 6
                // divides by 3, ended six days before `now` and has the reason killedByPests.
                const bool archived = p % 2 == 0;
                plantings.text(1, QByteArray("p") + QByteArray::number(p))
                    .text(2, p % 3 ? QByteArray("t") : QByteArray("g"))
                    .integer(3, t - 500 * 86'400LL)
                    .text(4, archived ? QByteArray("archived") : QByteArray("active"));
                // Both branches bind parameters 5 and 6. The explicit nulls keep an active
                // planting from carrying the date and reason of the archived row before it.
                if (archived)
                    plantings.integer(5, t - (p % 600) * 86'400LL).text(6, reasons[p % 5]);
                else
                    plantings.null(5).null(6);
                plantings.run();
            }
            BulkInsert events(connection->handle(), "INSERT INTO planting_loss_events (id, planting_id, "
                                                    "occurred_at, quantity, reason) VALUES (?, ?, ?, ?, ?)");
            // Event 20,007, for example, belongs to planting p7, happened seven days before `now`,
            // lost one plant and has the reason died. Events fall on active and archived plantings
            // alike.
            for (int e = 0; e < kDeathBenchEvents; ++e)
                events.text(1, QByteArray("e") + QByteArray::number(e))
                    .text(2, QByteArray("p") + QByteArray::number(e % kDeathBenchPlantings))
                    .integer(3, t - (e % 500) * 86'400LL)
                    .integer(4, 1 + e % 3)
                    .text(5, reasons[e % 5])
                    .run();
        });
    }

    // Times a bare read of `sql` as the floor: preparing, stepping and finalizing all count, and
    // so does waiting for the lock. `columns` must match the number of columns in the SELECT,
    // since SQLite leaves reads past the last one undefined.
    double rawSeconds(const char* sql, int columns) {
        const auto start = std::chrono::steady_clock::now();
        auto connection = db.connection();
        std::int64_t sink = 0;
        {
            // The mutex is held until the statement is finalized, because the raw handle is used
            // directly here; the inner block releases it before the clock is read.
            std::lock_guard lock(connection->mutex());
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < columns; ++c)
                    sink += sqlite3_column_bytes(stmt, c) + sqlite3_column_int64(stmt, c);
            sqlite3_finalize(stmt);
        }
        // Summing the values and handing the sum over keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(sink);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// Argument 0 counts for every place and argument 1 for property 'a' only. Each planting lies in
// 'a', so both variants cover the same rows and differ only by the cost of the scope.
void BM_CausesOfDeath(benchmark::State& state) {
    DeathsGarden garden;
    const std::optional<QString> scope =
        state.range(0) ? std::optional<QString>(QStringLiteral("a")) : std::nullopt;
    double passSeconds = 0, floorSeconds = 0;
    int passes = 0;
    for (auto _ : state) {
        // The pass is timed by hand because the floor runs in the same loop. The library's own
        // time per iteration covers both, so the cost of the service is in `ms_per_pass`.
        const auto start = std::chrono::steady_clock::now();
        const auto list = CausesOfDeathService(garden.db).causes(DeathWindow::allTime, scope, garden.now);
        benchmark::DoNotOptimize(list.size());
        passSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The floor is two joins, archived plantings and loss events, with their times added.
        // Neither filters by property, which suits both arguments as there is only one.
        floorSeconds +=
            garden.rawSeconds(
                "SELECT p.archived_reason, p.archived_at, p.started_date, c.is_perennial FROM plantings p "
                "LEFT JOIN varieties v ON v.id = p.variety_id LEFT JOIN crops c ON c.id = v.crop_id "
                "WHERE p.status = 'archived'",
                4) +
            garden.rawSeconds("SELECT e.reason, e.quantity, c.is_perennial FROM planting_loss_events e "
                              "LEFT JOIN plantings p ON p.id = e.planting_id LEFT JOIN varieties v ON v.id = "
                              "p.variety_id LEFT JOIN crops c ON c.id = v.crop_id",
                              3);
        ++passes;
    }
    state.counters["ms_per_pass"] = passSeconds * 1e3 / passes;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
    state.counters["ratio"] = floorSeconds > 0 ? passSeconds / floorSeconds : 0;
}
BENCHMARK(BM_CausesOfDeath)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
