// First-run import of the shipped catalogue, the every-start cost of seedIfEmpty once seeded, and
// the whole first start's boot tasks.
#include "data/db/garden_database.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/startup_repair_chain.h"
#include "data/services/startup/boot_tasks.h"
#include "platform/asset_folder.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

double countRows(vd::GardenDatabase& db, const char* table) {
    const auto row = db.selectFirst(QStringLiteral("SELECT COUNT(*) AS c FROM %1").arg(QLatin1String(table)));
    return static_cast<double>(std::get<std::int64_t>(row->value(QStringLiteral("c"))));
}

void reportCounts(benchmark::State& state, vd::GardenDatabase& db) {
    for (const char* table : {"crops", "varieties", "lifecycle_rules", "treatment_types", "rule_templates",
                              "breeds", "livestock_breeds"})
        state.counters[table] = countRows(db, table);
}

// The bare import: no repair steps installed, so nothing but the shipped files is written.
void BM_FirstRunImport(benchmark::State& state) {
    vd::ScopedAssetRoot root(vd::AssetFolder::sourceFolder());
    vd::SeedLoader::setRepairSteps({});
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        auto db = std::make_unique<vd::GardenDatabase>(dir->filePath(QStringLiteral("garden.sqlite")));
        db->selectFirst(QStringLiteral("SELECT 1")); // opens and creates the schema outside the timing
        state.ResumeTiming();
        vd::SeedLoader(*db).seedIfEmpty();
        state.PauseTiming();
        reportCounts(state, *db);
        db->close();
        db.reset();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRunImport)->Unit(benchmark::kMillisecond);

void BM_SeedIfEmptyWhenSeeded(benchmark::State& state) {
    vd::ScopedAssetRoot root(vd::AssetFolder::sourceFolder());
    QTemporaryDir dir;
    vd::GardenDatabase db(dir.filePath(QStringLiteral("garden.sqlite")));
    vd::SeedLoader(db).seedIfEmpty();
    for (auto _ : state)
        benchmark::DoNotOptimize(vd::SeedLoader(db).seedIfEmpty());
    reportCounts(state, db);
}
BENCHMARK(BM_SeedIfEmptyWhenSeeded)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// A fresh database opened with its schema, outside any timing.
struct FreshDatabase {
    FreshDatabase()
        : db(std::make_unique<vd::GardenDatabase>(dir.filePath(QStringLiteral("garden.sqlite")))) {
        db->selectFirst(QStringLiteral("SELECT 1"));
    }
    ~FreshDatabase() { db->close(); }
    QTemporaryDir dir;
    std::unique_ptr<vd::GardenDatabase> db;
};

// Every boot task of a first start on an empty database (import, repairs, the catalogue
// reconciliation that follows). The floor is the bare first-run import with no repair steps
// installed (with them, seedIfEmpty already runs part of the work), timed before each run on a
// fresh file of its own, so both meet the machine in the same state.
void BM_FirstStartBootTasks(benchmark::State& state) {
    vd::ScopedAssetRoot root(vd::AssetFolder::sourceFolder());
    double floorNs = 0;
    double runNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            vd::SeedLoader::setRepairSteps({});
            FreshDatabase bare;
            QElapsedTimer timer;
            timer.start();
            vd::SeedLoader(*bare.db).seedIfEmpty();
            floorNs += double(timer.nsecsElapsed());
        }
        auto fresh = std::make_unique<FreshDatabase>();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        vd::runBootTasks(*fresh->db);
        runNs += double(timer.nsecsElapsed());
        state.PauseTiming();
        reportCounts(state, *fresh->db);
        fresh.reset();
        state.ResumeTiming();
    }
    vd::installCatalogueRepairSteps();
    state.counters["ratio_to_first_run_import"] = runNs / floorNs;
}
BENCHMARK(BM_FirstStartBootTasks)->Unit(benchmark::kMillisecond);

} // namespace
