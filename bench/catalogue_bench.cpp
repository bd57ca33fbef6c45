// The catalogue's hot paths on a large synthetic catalogue: one typed crop name matched against
// 2,000 and 10,000 crops (the de-duplication prompt), and one browser keystroke over 2,000 crops
// and 20,000 varieties with the varieties grouped once per data change, as the screen does.
#include "data/services/catalogue/catalogue_browse.h"
#include "data/services/plants/catalogue_matches.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

} // namespace
