// The assistant's record tools and prompts on synthetic gardens of 10³ to 10⁵ plantings, each
// against its floor: a raw prepared statement stepping the same rows.

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/assistant/assistant_prompts.h"
#include "data/services/assistant/assistant_tools.h"
#include "platform/http_client.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace vd::bench {
namespace {

// A temporary garden database filled once by its constructor. The directory is declared before the
// database, so it exists when the file is opened and is removed after the database has been
// destroyed.
struct ToolGarden {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
    explicit ToolGarden(int plantings) {
        // One transaction holds all the inserts; on their own, SQLite would commit each of them
        // separately, which is slow at 100,000 plantings.
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u')"));
            db.execute(QStringLiteral(
                "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
            // Each crop gets one variety with the same number, so v7 belongs to c7. They go in
            // ahead of the plantings that refer to them.
            for (int c = 0; c < 300; ++c) {
                db.execute(QStringLiteral(
                               "INSERT INTO crops (id, name, plant_use, habit) VALUES (?, ?, 'vegetable', "
                               "'unknown')"),
                           {QStringLiteral("c%1").arg(c), QStringLiteral("Crop %1").arg(c)});
                db.execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES (?, ?, ?)"),
                           {QStringLiteral("v%1").arg(c), QStringLiteral("c%1").arg(c),
                            QStringLiteral("Kind %1").arg(c)});
            }
            // Plantings cycle through the 300 varieties: p299 takes v299 and p300 takes v0 again.
            // Every tenth one, from p0 on, is archived, so 1,000 plantings leave 900 for the floor
            // query to step.
            for (int i = 0; i < plantings; ++i)
                db.execute(QStringLiteral(
                               "INSERT INTO plantings (id, variety_id, property_id, started_method, "
                               "started_date, status, notes) VALUES (?, ?, 'home', 'directSow', ?, ?, ?)"),
                           {QStringLiteral("p%1").arg(i), QStringLiteral("v%1").arg(i % 300),
                            std::int64_t{1'700'000'000 + i},
                            i % 10 ? QStringLiteral("active") : QStringLiteral("archived"),
                            QStringLiteral("note %1").arg(i)});
            // One reminder for every ten plantings: the garden of 100,000 holds 10,000.
            for (int i = 0; i < plantings / 10; ++i)
                db.execute(QStringLiteral("INSERT INTO reminders (id, title, body, scheduled_for, status) "
                                          "VALUES (?, ?, ?, ?, 'pending')"),
                           {QStringLiteral("r%1").arg(i), QStringLiteral("Water bed %1").arg(i),
                            QStringLiteral("check %1").arg(i), std::int64_t{1'800'000'000 + i}});
        });
    }
};

// Builds the garden of a size on first use and keeps it until the program ends, so benchmarks with
// the same argument share one database and must leave its rows as they found them.
ToolGarden& gardenOf(int plantings) {
    static std::map<int, std::unique_ptr<ToolGarden>> gardens;
    // A new size inserts an empty pointer here, and the reference lets the next lines fill that
    // same entry.
    auto& garden = gardens[plantings];
    if (!garden)
        garden = std::make_unique<ToolGarden>(plantings);
    return *garden;
}

// Times the stepping alone: the clock starts after the lock is taken and the statement prepared.
// Asking SQLite for the bytes of a number makes it convert the number to text, so that cost is
// part of the floor.
double rawSeconds(GardenDatabase& db, const char* sql) {
    auto conn = db.connection();
    std::lock_guard lock(conn->mutex());
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(conn->handle(), sql, -1, &stmt, nullptr);
    const auto start = std::chrono::steady_clock::now();
    std::int64_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            bytes += sqlite3_column_bytes(stmt, i);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(bytes);
    sqlite3_finalize(stmt);
    return seconds;
}

// The zone is a left join because the generated plantings are inserted without one; an inner join
// would drop them and leave the floor with nothing to step.
constexpr const char* kPlantingFloor =
    "SELECT p.rowid, v.name, c.name, c.latin_name, p.status, p.started_date, z.name, p.location_text, "
    "p.notes "
    "FROM plantings AS p JOIN varieties AS v ON v.id = p.variety_id JOIN crops AS c ON c.id = v.crop_id "
    "LEFT JOIN zones AS z ON z.id = p.zone_id WHERE p.status <> 'archived'";
constexpr const char* kReminderFloor = "SELECT rowid, title, body, status, scheduled_for FROM reminders";

// Runs the work and its floor in turn on each iteration, so a slow spell of the machine weighs on
// both. The benchmark's own time therefore covers the two together; the work alone is in tool_ms.
void measure(benchmark::State& state, const char* floorSql,
             const std::function<void(GardenDatabase&)>& work) {
    // Fetched before the loop, so filling a new garden is not timed.
    ToolGarden& garden = gardenOf(int(state.range(0)));
    double toolSeconds = 0;
    double floorSeconds = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work(garden.db);
        toolSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        floorSeconds += rawSeconds(garden.db, floorSql);
        ++runs;
    }
    state.counters["tool_ms"] = toolSeconds * 1e3 / runs;
    state.counters["floor_ms"] = floorSeconds * 1e3 / runs;
    // A work time of 12 ms over a floor of 4 ms gives 3; a floor too short for the clock gives 0
    // in place of a division by zero.
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? toolSeconds / floorSeconds : 0;
}

// No planting matches: the search walks every row.
void BM_AssistantSearchPlantingsNoMatch(benchmark::State& state) {
    // Nothing here cancels this token; it outlives the call to measure, whose lambda refers to it.
    HttpCancelToken cancel;
    measure(state, kPlantingFloor, [&](GardenDatabase& db) {
        benchmark::DoNotOptimize(
            AssistantTools(db).execute(QStringLiteral("search_plantings"), {{"query", "zzz"}}, cancel));
    });
}
BENCHMARK(BM_AssistantSearchPlantingsNoMatch)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

void BM_AssistantPlantingsSummary(benchmark::State& state) {
    HttpCancelToken cancel;
    measure(state, kPlantingFloor, [&](GardenDatabase& db) {
        benchmark::DoNotOptimize(
            AssistantTools(db).execute(QStringLiteral("list_plantings_summary"), {}, cancel));
    });
}
BENCHMARK(BM_AssistantPlantingsSummary)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The argument counts plantings, not reminders: at 100,000 both the search and its floor work on a
// table of 10,000 reminders.
void BM_AssistantSearchRemindersNoMatch(benchmark::State& state) {
    HttpCancelToken cancel;
    measure(state, kReminderFloor, [&](GardenDatabase& db) {
        benchmark::DoNotOptimize(
            AssistantTools(db).execute(QStringLiteral("search_reminders"), {{"query", "zzz"}}, cancel));
    });
}
BENCHMARK(BM_AssistantSearchRemindersNoMatch)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

// The cost of the prompts is set against one walk over the unarchived plantings, so a ratio of 1
// means they took as long as that walk.
void BM_AssistantPrompts(benchmark::State& state) {
    measure(state, kPlantingFloor,
            [](GardenDatabase& db) { benchmark::DoNotOptimize(buildAssistantPrompts(db)); });
}
BENCHMARK(BM_AssistantPrompts)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vd::bench
