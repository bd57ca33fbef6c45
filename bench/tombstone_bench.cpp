/*
 * Times two tombstone paths on an SQLite file that is new for each iteration: storing and applying
 * rows from a peer, and purging expired ones. Seeding runs with the timer paused, so the inserts
 * that prepare the tables are not counted. Both benchmarks take their times from one fixed second.
 */
#include "data/db/garden_database.h"
#include "data/repositories/tombstone_repository.h"
#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vd;

namespace {

constexpr std::int64_t kTombstoneBenchNow = 1'750'000'000;

// Incoming tombstones from a peer, stored and applied one by one as the sync apply does.
void BM_ApplyIncomingTombstones(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        GardenDatabase db(dir.filePath(QStringLiteral("bench.sqlite")));
        db.transaction([&] {
            for (int i = 0; i < count; ++i)
                db.execute(QStringLiteral("INSERT INTO crops (id, name) VALUES (?, ?)"),
                           {QStringLiteral("crop-%1").arg(i), QStringLiteral("Crop %1").arg(i)});
        });
        const QDateTime deletedAt = QDateTime::fromSecsSinceEpoch(kTombstoneBenchNow);
        state.ResumeTiming();
        // One transaction spans the whole batch, so the commit is paid once and not 10,000 times.
        // Each id matches a crop seeded above, and each tombstone is stored before it is applied.
        db.transaction([&] {
            for (int i = 0; i < count; ++i) {
                const QString id = QStringLiteral("crop-%1").arg(i);
                TombstoneRepository(db).persistIncoming(deletedAt, QStringLiteral("crops"),
                                                        QStringLiteral("peer"), std::nullopt, id);
                TombstoneRepository(db).apply(deletedAt, QStringLiteral("crops"), QStringLiteral("peer"), id);
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ApplyIncomingTombstones)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_PurgeExpiredTombstones(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // The seeded ages are counted back from this second, so the purge has to see the same present,
    // whatever the real date is.
    ScopedClock clock(QDateTime::fromSecsSinceEpoch(kTombstoneBenchNow));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        GardenDatabase db(dir.filePath(QStringLiteral("bench.sqlite")));
        db.transaction([&] {
            // Row 0 is one second past the lifetime, row 1 two seconds, and so on, so no seeded
            // row is still within it.
            for (int i = 0; i < count; ++i)
                db.execute(
                    QStringLiteral(
                        "INSERT INTO deleted_rows (id, entity_table, row_id, deleted_at, device_id) "
                        "VALUES (?, 'crops', ?, ?, 'peer')"),
                    {QStringLiteral("t-%1").arg(i), QStringLiteral("r-%1").arg(i),
                     std::int64_t{kTombstoneBenchNow - TombstoneRepository::kLifetimeSeconds - 1 - i}});
        });
        state.ResumeTiming();
        benchmark::DoNotOptimize(TombstoneRepository(db).purgeExpired());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PurgeExpiredTombstones)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
