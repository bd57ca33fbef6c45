// The plant list providers over a garden of 10,000 plantings: the first value, and the re-run after
// one write, against the floor of a raw prepared statement that reads the same joined rows.
#include "data/db/garden_database.h"
#include "data/services/plants/planting_mutator.h"
#include "data/services/plants/plot_mutator.h"
#include "features/plants/plant_providers.h"
#include "plant_garden.h"
#include "shared/providers/database_provider.h"

using namespace vd;
using namespace vd::bench;

namespace {

double rawJoinedReadSeconds(GardenDatabase& db) {
    return bench::rawJoinedReadSeconds(db, "'active', 'planned'");
}

void plantProvidersReport(benchmark::State& state, double providerSeconds, double rawSeconds) {
    const double n = static_cast<double>(state.iterations());
    state.counters["provider_ms"] = providerSeconds * 1e3 / n;
    state.counters["raw_ms"] = rawSeconds * 1e3 / n;
    state.counters["ratio_to_raw"] = rawSeconds > 0 ? providerSeconds / rawSeconds : 0;
    state.counters["plantings"] = kPlantings;
}

void BM_ActivePlantingsFirstValue(benchmark::State& state) {
    Garden garden;
    double providerSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        auto container = containerOn(garden.path);
        const auto start = std::chrono::steady_clock::now();
        auto keep = container->listen(activePlantingsProvider, [](const auto&) {});
        settle(*container);
        providerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (container->read(activePlantingsProvider).value().size() != kPlantings * 9 / 10)
            state.SkipWithError("wrong list");
        rawSeconds += rawJoinedReadSeconds(garden.db);
    }
    plantProvidersReport(state, providerSeconds, rawSeconds);
}
BENCHMARK(BM_ActivePlantingsFirstValue)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ActivePlantingsAfterOneWrite(benchmark::State& state) {
    Garden garden;
    auto container = containerOn(garden.path);
    int emissions = 0;
    auto keep = container->listen(activePlantingsProvider, [&](const auto& v) {
        if (v.hasValue() && !v.isLoading())
            ++emissions;
    });
    settle(*container);
    auto mutator = std::make_shared<PlantingMutator>(*container->read(databaseProvider));
    double providerSeconds = 0, rawSeconds = 0;
    int i = 0;
    for (auto _ : state) {
        const int before = emissions;
        const auto start = std::chrono::steady_clock::now();
        ++i;
        mutator->setNative(QStringLiteral("p%1").arg(i), i % 2 == 0);
        settle(*container);
        providerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (emissions != before + 1)
            state.SkipWithError("one write should re-run the list once");
        rawSeconds += rawJoinedReadSeconds(garden.db);
    }
    plantProvidersReport(state, providerSeconds, rawSeconds);
}
BENCHMARK(BM_ActivePlantingsAfterOneWrite)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
