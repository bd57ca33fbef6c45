// First-run import of the shipped catalogue, and the every-start cost of seedIfEmpty once seeded.
#include "data/db/garden_database.h"
#include "platform/asset_folder.h"
#include "data/services/catalogue/seed_loader.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

double countRows(vd::GardenDatabase& db, const char* table) {
    const auto row = db.selectFirst(QStringLiteral("SELECT COUNT(*) AS c FROM %1").arg(QLatin1String(table)));
    return static_cast<double>(std::get<std::int64_t>(row->value(QStringLiteral("c"))));
}

void reportCounts(benchmark::State& state, vd::GardenDatabase& db) {
    for (const char* table : {"crops", "varieties", "lifecycle_rules", "treatment_types", "rule_templates", "breeds",
                              "livestock_breeds"})
        state.counters[table] = countRows(db, table);
}

void BM_FirstRunImport(benchmark::State& state) {
    vd::ScopedAssetRoot root(QStringLiteral(VERDAMIRA_SOURCE_ASSETS));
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
    vd::ScopedAssetRoot root(QStringLiteral(VERDAMIRA_SOURCE_ASSETS));
    QTemporaryDir dir;
    vd::GardenDatabase db(dir.filePath(QStringLiteral("garden.sqlite")));
    vd::SeedLoader(db).seedIfEmpty();
    for (auto _ : state)
        benchmark::DoNotOptimize(vd::SeedLoader(db).seedIfEmpty());
    reportCounts(state, db);
}
BENCHMARK(BM_SeedIfEmptyWhenSeeded)->Unit(benchmark::kMicrosecond);

} // namespace
