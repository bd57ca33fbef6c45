// Manage crops at scale: the shipped catalogue with 20,000 plantings listed with its use counts,
// against one raw prepared read of the same rows and counts; and one search keystroke.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/catalogue/crop_admin_service.h"
#include "data/services/catalogue/seed_loader.h"
#include "features/settings/crops/manage_crops_screen.h"
#include "platform/asset_folder.h"
#include "synthetic/bulk_insert.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

// Times the crop list and its search on one freshly seeded temporary garden. The fixture seeds the
// catalogue, spreads plantings over its varieties, and can also read crops, varieties and counts
// straight through SQLite. The list benchmark runs the service and the direct read back to back in
// each iteration and reports both averages and their ratio as counters. The search benchmark loads
// the list once and then times the filter alone.
constexpr int kCropAdminPlantings = 20'000;

// Members are built in declaration order and destroyed in reverse: the folder exists before the
// database opens in it, the asset root is set before the constructor seeds, and the database goes
// before its folder is removed.
struct CropAdminGarden {
    QTemporaryDir dir;
    ScopedAssetRoot root{AssetFolder::sourceFolder()};
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};

    CropAdminGarden() {
        SeedLoader(db).seedIfEmpty();
        QStringList varieties;
        // Read after seeding, since the planting loop takes a remainder by the number of varieties
        // and needs at least one.
        for (const auto& row : db.select(QStringLiteral("SELECT id FROM varieties ORDER BY rowid")))
            varieties << row.text(QStringLiteral("id"));
        db.transaction([&] {
            auto connection = db.connection();
            BulkInsert plantings(connection->handle(),
                                 "INSERT INTO plantings (id, variety_id, started_method, started_date) "
                                 "VALUES (?, ?, 'directSow', 1700000000)");
            // Plantings go round the varieties in rowid order, so the counts per variety differ by
            // at most one.
            for (int p = 0; p < kCropAdminPlantings; ++p)
                plantings.text(1, "p" + QByteArray::number(p))
                    .text(2, varieties[p % varieties.size()].toUtf8())
                    .run();
        });
    }

    // The crops, the varieties and the counts by the shortest means: three prepared reads.
    double rawSeconds() {
        const auto start = std::chrono::steady_clock::now();
        auto connection = db.connection();
        // Adds up sizes and values so that each column is really fetched; the total itself means
        // nothing.
        std::int64_t sink = 0;
        {
            // Held across all three statements, because they use the connection's handle directly.
            std::lock_guard lock(connection->mutex());
            for (const char* sql : {"SELECT * FROM crops ORDER BY name", "SELECT * FROM varieties",
                                    "SELECT v.crop_id, COUNT(*) FROM plantings p JOIN varieties v ON "
                                    "v.id = p.variety_id GROUP BY v.crop_id"}) {
                sqlite3_stmt* stmt = nullptr;
                sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
                const int columns = sqlite3_column_count(stmt);
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    for (int c = 0; c < columns; ++c)
                        sink += sqlite3_column_bytes(stmt, c) + sqlite3_column_int64(stmt, c);
                sqlite3_finalize(stmt);
            }
        }
        benchmark::DoNotOptimize(sink);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void BM_ManageCropsList(benchmark::State& state) {
    CropAdminGarden garden;
    double passSeconds = 0, floorSeconds = 0;
    int passes = 0;
    for (auto _ : state) {
        // Timed by hand because the iteration also runs the direct read; the time the library
        // prints covers both.
        const auto start = std::chrono::steady_clock::now();
        const auto rows = CropAdminService(garden.db).list();
        passSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(rows.size());
        floorSeconds += garden.rawSeconds();
        ++passes;
    }
    state.counters["ms_per_pass"] = passSeconds * 1e3 / passes;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
    state.counters["ratio"] = floorSeconds > 0 ? passSeconds / floorSeconds : 0;
}
BENCHMARK(BM_ManageCropsList)->Unit(benchmark::kMillisecond)->Iterations(10);

// One keystroke: the rows the search keeps out of the whole catalogue.
void BM_ManageCropsSearchKeystroke(benchmark::State& state) {
    CropAdminGarden garden;
    // Loaded ahead of the loop so that the iterations measure filtering and not the query.
    const auto rows = CropAdminService(garden.db).list();
    std::size_t kept = 0;
    for (auto _ : state) {
        kept += ManageCropsScreen::matching(rows, QStringLiteral("pep")).size();
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_ManageCropsSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
