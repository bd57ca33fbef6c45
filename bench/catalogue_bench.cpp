// The catalogue's hot paths on a large synthetic catalogue: one typed crop name matched against
// 2,000 and 10,000 crops (the de-duplication prompt; under 5 and 25 ms), both for the catalogue of
// the previous prompt and for one that changed since; one browser keystroke over 2,000 crops and
// 20,000 varieties with the varieties grouped once per data change, as the screen does (under 30
// ms); and the seed catalogue's list of 500 rows (the stream's emission and the shown entries in
// each order) against the floor of the raw prepared join measured in the same run.
#include "data/services/catalogue/public/catalogue_browse.h"
#include "data/services/catalogue/public/seed_entry_list.h"
#include "data/services/catalogue/seed_catalogue_service.h"
#include "data/services/planning/seed_inventory_service.h"
#include "data/services/plants/public/catalogue_matches.h"
#include "platform/clock.h"
#include "seed_join_floor.h"
#include "synthetic/synthetic_garden.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace vd;

namespace {

const char* kWords[] = {"red",   "giant", "early", "sweet", "dwarf", "golden", "wild",  "winter",
                        "black", "white", "long",  "round", "hardy", "purple", "green", "summer"};

QString syntheticName(int i) {
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(kWords[i % 16]), QLatin1String(kWords[(i / 16) % 16]))
        .arg(i);
}

std::vector<Crop> syntheticCrops(int count) {
    std::vector<Crop> crops;
    crops.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Crop c;
        c.id = QStringLiteral("c%1").arg(i);
        c.name = syntheticName(i);
        c.latinName = QStringLiteral("Genus species%1").arg(i);
        c.source = i % 3 ? SourceKind::preset : SourceKind::user;
        crops.push_back(std::move(c));
    }
    return crops;
}

double percentile95(const std::vector<double>& values) {
    if (values.empty())
        return 0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, std::size_t(double(sorted.size()) * 0.95))];
}

void BM_CropMatch(benchmark::State& state) {
    const auto crops = syntheticCrops(int(state.range(0)));
    const QString typed = QStringLiteral("Sweet Giant 1234s");
    for (auto _ : state)
        benchmark::DoNotOptimize(findPlausibleCropMatch(crops, typed));
}
BENCHMARK(BM_CropMatch)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", percentile95);

// Each match sees a catalogue that changed since the last one (a crop renamed), so the matcher is
// built afresh every time.
void BM_CropMatchChangedCatalogue(benchmark::State& state) {
    auto crops = syntheticCrops(int(state.range(0)));
    const QString typed = QStringLiteral("Sweet Giant 1234s");
    int turn = 0;
    for (auto _ : state) {
        crops.back().name = QStringLiteral("renamed %1").arg(++turn);
        benchmark::DoNotOptimize(findPlausibleCropMatch(crops, typed));
    }
}
BENCHMARK(BM_CropMatchChangedCatalogue)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", percentile95);

void BM_CatalogueKeystroke(benchmark::State& state) {
    CatalogueSnapshot snapshot;
    snapshot.crops = syntheticCrops(2000);
    for (int i = 0; i < 20000; ++i) {
        Variety v;
        v.id = QStringLiteral("v%1").arg(i);
        v.cropId = QStringLiteral("c%1").arg(i % 2000);
        v.name = i % 10 == 0 ? QStringLiteral("Unspecified") : syntheticName(i * 7);
        v.isDefault = i % 10 == 0;
        snapshot.varieties.push_back(std::move(v));
    }
    const CatalogueIndex index(snapshot); // once per data change, not per keystroke
    const QMap<QString, CropNutrition> nutrition;
    const QString queries[] = {QStringLiteral("s"), QStringLiteral("sw"), QStringLiteral("swe"),
                               QStringLiteral("swee")};
    int i = 0;
    for (auto _ : state) {
        CatalogueFilters filters;
        filters.search = queries[i++ % 4];
        benchmark::DoNotOptimize(buildCatalogueRows(index, filters, nutrition, std::nullopt));
    }
}
BENCHMARK(BM_CatalogueKeystroke)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", percentile95);

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What the seed catalogue does with one emission: the list, then the shown entries in each order.
void BM_SeedCatalogueList(benchmark::State& state) {
    synthetic::PlanningGarden garden({.crops = 600,
                                      .varietiesPerCrop = 2,
                                      .rulesPerTemplate = 2,
                                      .seedRows = 500,
                                      .plots = 20,
                                      .plantings = 3'000});
    ScopedClock clock(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
    double seconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        auto stream = SeedInventoryService(garden.db).watch();
        std::size_t shown = 0;
        const auto start = std::chrono::steady_clock::now();
        stream->listen([&](const SeedInventoryService::EntryList& list) {
            for (SeedSort sort : {SeedSort::needsAttention, SeedSort::alphabetical, SeedSort::recentlyAdded})
                shown += visibleSeedEntries(list, QString(), sort, std::nullopt).size();
        });
        seconds += secondsSince(start);
        if (shown != 3 * 500)
            state.SkipWithError("every seed row shown in each order");
        rawSeconds += bench::rawSeedJoinSeconds(garden.db);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["list_ms"] = seconds * 1e3 / n;
    state.counters["raw_ms"] = rawSeconds * 1e3 / n;
    state.counters["ratio_to_raw"] = rawSeconds > 0 ? seconds / rawSeconds : 0;
}
BENCHMARK(BM_SeedCatalogueList)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
