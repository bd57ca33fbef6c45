// The dashboard snapshot on a large garden, against one raw prepared scan of every table it
// reads; and how often the dashboard's provider recomputes while a 1,000-row import lands.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/dashboard/dashboard_snapshot.h"
#include "features/home/home_providers.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

// Measures the dashboard on one large garden that both benchmarks share. The first benchmark times
// the snapshot computation and then a bare scan of the tables behind it, and reports the two
// averages and their ratio. The second opens a provider container on the same file, waits for the
// dashboard to finish loading, writes an import through the shared database and counts how often
// the provider was rebuilt. Both leave the garden standing, so rows imported by the second stay in
// it for whatever runs later in the process.
constexpr int kPlantings = 10'000;
constexpr int kHives = 500;
constexpr int kInspections = 50'000;
constexpr int kHiveEvents = 50'000;
constexpr int kEggLogs = 100'000;
constexpr int kDashboardSnapshotReminders = 20'000;
constexpr std::int64_t kDay = 86'400;

// One large garden, built once for the whole run.
struct LargeGarden {
    // The order of these three members matters: the path is derived from the folder and the
    // database opens at that path. On destruction the database goes first and the folder last.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};

    LargeGarden() {
        // One reading of the clock dates every row, so ages relative to each other do not drift
        // while the inserts run.
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('p', 'Bench')"));
            db.execute(QStringLiteral(
                "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'p', 'Home')"));
            for (int c = 0; c < 50; ++c) {
                db.execute(QStringLiteral("INSERT INTO crops (id, name) VALUES (?, ?)"),
                           {QStringLiteral("c%1").arg(c), QStringLiteral("Crop %1").arg(c)});
                db.execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES (?, ?, 'V')"),
                           {QStringLiteral("v%1").arg(c), QStringLiteral("c%1").arg(c)});
            }
            static const char* statuses[] = {"active", "planned", "archived"};
            // The null entry becomes an SQL NULL below, so one planting in four has no rating.
            static const char* ratings[] = {"good", "ok", "thrived", nullptr};
            // Status repeats every 3 rows and rating every 4, so all twelve pairs occur. Starts
            // lie a minute apart, which puts the whole set within the last seven days.
            for (int i = 0; i < kPlantings; ++i)
                db.execute(
                    QStringLiteral(
                        "INSERT INTO plantings (id, variety_id, started_method, started_date, status, "
                        "performance_rating, property_id) VALUES (?, ?, 'directSow', ?, ?, ?, 'home')"),
                    {QStringLiteral("pl%1").arg(i), QStringLiteral("v%1").arg(i % 50), now - i * 60,
                     QString::fromLatin1(statuses[i % 3]),
                     ratings[i % 4] ? SqlValue(QString::fromLatin1(ratings[i % 4])) : SqlValue{}});
            for (int h = 0; h < kHives; ++h)
                db.execute(
                    QStringLiteral("INSERT INTO hives (id, name, established_date, property_id) VALUES (?, "
                                   "?, ?, 'home')"),
                    {QStringLiteral("h%1").arg(h), QStringLiteral("Hive %1").arg(h), now - 400 * kDay});
            // Each hive gets 100 inspections. Consecutive ones for the same hive are 500 * 600 =
            // 300,000 seconds apart, about three and a half days, and the set reaches back some
            // 347 days.
            for (int i = 0; i < kInspections; ++i)
                db.execute(QStringLiteral("INSERT INTO hive_inspections (id, hive_id, inspected_at, "
                                          "varroa_count) VALUES (?, ?, ?, ?)"),
                           {QStringLiteral("i%1").arg(i), QStringLiteral("h%1").arg(i % kHives),
                            now - i * 600, std::int64_t{i % 7}});
            // The number of hives is even, so a hive's events are all of one type: h0 gets nothing
            // but mite counts and h1 nothing but feedings. Changing kHives to an odd number would
            // mix them.
            for (int i = 0; i < kHiveEvents; ++i)
                db.execute(QStringLiteral("INSERT INTO hive_events (id, hive_id, event_type, occurred_at, "
                                          "value) VALUES (?, ?, ?, ?, ?)"),
                           {QStringLiteral("e%1").arg(i), QStringLiteral("h%1").arg(i % kHives),
                            i % 2 ? QStringLiteral("fed") : QStringLiteral("miteCount"), now - i * 700, 2.5});
            db.execute(
                QStringLiteral("INSERT INTO flocks (id, name, property_id) VALUES ('f', 'Flock', 'home')"));
            // Logs cycle through 1,500 days, so each day holds 66 or 67 of them. As 1,500 is a
            // multiple of 5, logs of the same day carry the same count: today's are all 1,
            // yesterday's all 2.
            for (int i = 0; i < kEggLogs; ++i)
                db.execute(
                    QStringLiteral(
                        "INSERT INTO egg_logs (id, flock_id, logged_for_date, count) VALUES (?, 'f', ?, ?)"),
                    {QStringLiteral("g%1").arg(i), now - (i % 1500) * kDay, std::int64_t{1 + i % 5}});
            // Due dates run from 30 days ago to 29 days ahead. For i = 0 the reminder is 30 days
            // overdue and completed; for i = 31 it is due in one day and pending. A third of them
            // are completed.
            for (int i = 0; i < kDashboardSnapshotReminders; ++i)
                db.execute(
                    QStringLiteral("INSERT INTO reminders (id, title, scheduled_for, status, property_id) "
                                   "VALUES (?, 'Task', ?, ?, 'home')"),
                    {QStringLiteral("r%1").arg(i), now + (i % 60 - 30) * kDay,
                     i % 3 ? QStringLiteral("pending") : QStringLiteral("completed")});
        });
    }
};

LargeGarden& garden() {
    // Built on the first call and kept until the process ends, so the cost of filling it falls
    // before the loop of the benchmark that asks first.
    static LargeGarden g;
    return g;
}

// The floor: every row of every table the snapshot reads, stepped once through raw prepared
// statements on the same connection.
double rawScanSeconds(GardenDatabase& db) {
    // With the connection's tallies the year's eggs, the bird counts and the high-mite hives read.
    static const char* tables[] = {"plantings",
                                   "hives",
                                   "honey_harvests",
                                   "hive_inspections",
                                   "hive_events",
                                   "flocks",
                                   "birds",
                                   "egg_logs",
                                   "reminders",
                                   "livestock",
                                   "weather_samples",
                                   "forecasts",
                                   "temp.egg_log_tally",
                                   "temp.bird_status_tally",
                                   "temp.hive_mite_readings"};
    // The clock starts before the connection is fetched and locked, so both count towards the
    // floor.
    const auto start = std::chrono::steady_clock::now();
    // It has to be the database's own connection: SQLite keeps temp tables private to the
    // connection that made them, and three of the names above are in temp.
    auto connection = db.connection();
    {
        std::lock_guard lock(connection->mutex());
        sqlite3* handle = connection->handle();
        for (const char* table : tables) {
            sqlite3_stmt* stmt = nullptr;
            // A table name cannot be a bound parameter, hence the concatenation; the names come
            // from the fixed list above. Asking for the rowid alone keeps the decoding of other
            // columns out of the floor.
            const std::string sql = std::string("SELECT rowid FROM ") + table;
            sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
            sqlite3_finalize(stmt);
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DashboardSnapshot(benchmark::State& state) {
    auto& g = garden();
    double snapshotSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        // The snapshot is timed by hand, as the raw scan runs in the same iteration and would
        // otherwise be mixed into its figure.
        const auto start = std::chrono::steady_clock::now();
        auto snapshot = computeDashboardSnapshot(g.db, SnapshotScope::single(QStringLiteral("home")));
        benchmark::DoNotOptimize(snapshot);
        snapshotSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        floorSeconds += rawScanSeconds(g.db);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["snapshot_ms"] = snapshotSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    // A ratio of the two totals, not a mean of the ratios per iteration, so a slow pass weighs by
    // its length.
    state.counters["ratio_to_floor"] = snapshotSeconds / floorSeconds;
}
BENCHMARK(BM_DashboardSnapshot)->Unit(benchmark::kMillisecond)->Iterations(5);

// Recomputes of the dashboard's provider while 1,000 plantings are written in one transaction.
void BM_DashboardRecomputesDuringImport(benchmark::State& state) {
    auto& g = garden();
    double recomputes = 0;
    int batch = 0;
    for (auto _ : state) {
        const QString path = g.path;
        // A new container for each iteration starts with an unbuilt provider. Its database is a
        // separate object on the garden's file, while the import below is written through g.db.
        ProviderContainer container(
            {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); })});
        auto subscription = container.listen(
            dashboardSnapshotProvider, [](const AsyncValue<DashboardSnapshot>&) {}, true);
        // Pumps the event loop until the snapshot has loaded, for at most 50 rounds. Giving up is
        // silent: the caller goes on with whatever state the provider is in.
        auto settle = [&] {
            for (int i = 0; i < 50 && container.read(dashboardSnapshotProvider).isLoading(); ++i) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(5);
            }
        };
        settle();
        // Taken after the first load, so the initial build is not counted as a recompute.
        const int before = container.existingElement(dashboardSnapshotProvider)->buildCount();
        // Goes into the row ids, import-1-0 and then import-2-0, because earlier batches stay in
        // the table and ids must not repeat.
        ++batch;
        // Each of the 1,000 inserts names plantings as changed, but they all commit together; the
        // counter shows how many rebuilds that leads to.
        g.db.transaction([&] {
            for (int i = 0; i < 1000; ++i)
                g.db.execute(
                    QStringLiteral(
                        "INSERT INTO plantings (id, variety_id, started_method, started_date, property_id) "
                        "VALUES (?, 'v1', 'directSow', 0, 'home')"),
                    {QStringLiteral("import-%1-%2").arg(batch).arg(i)},
                    {TableUpdate{QStringLiteral("plantings"), UpdateKind::insert}});
        });
        // Pumped without a condition first: until the change has been delivered the provider is
        // not loading yet, and settle would return at once and miss the rebuild.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        settle();
        recomputes += container.existingElement(dashboardSnapshotProvider)->buildCount() - before;
    }
    state.counters["recomputes_per_import"] = recomputes / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DashboardRecomputesDuringImport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
