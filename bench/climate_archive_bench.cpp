#include "data/services/climate/climate_archive.h"
#include "synthetic/synthetic_climate_archive.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

using namespace vd;

namespace {

// One archive answer as the climate statistics ask for it: ten years of daily highs and lows
// plus 87,672 hourly temperatures (about 1.6 MB), decoded and reduced to the three statistics and
// the season window. The floor is decoding the same body into a JSON document and nothing more.
void BM_ClimateArchiveTenYearsHourly(benchmark::State& state) {
    const QByteArray body = synthetic::archiveBody(synthetic::kNorthernFrost, 2016, 2025,
                                                   {.dailyMin = true, .dailyMax = true, .hourly = true});

    QElapsedTimer floorTimer;
    constexpr int kFloorRuns = 3;
    floorTimer.start();
    for (int i = 0; i < kFloorRuns; ++i)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
    const double floorNs = double(floorTimer.nsecsElapsed()) / kFloorRuns;

    QElapsedTimer runTimer;
    runTimer.start();
    for (auto _ : state) {
        const auto archive = ClimateArchive::parse(body);
        benchmark::DoNotOptimize(archive->chillHoursMeanAnnual());
        benchmark::DoNotOptimize(archive->heatDaysMeanAnnual());
        benchmark::DoNotOptimize(archive->recentWinterMinC(2026));
        benchmark::DoNotOptimize(deriveSeasonWindow(archive->days(), std::nullopt, false));
    }
    const double runNs = double(runTimer.nsecsElapsed()) / double(state.iterations());
    state.counters["body_MB"] = double(body.size()) / 1e6;
    state.counters["ratio_to_json_decode"] = runNs / floorNs;
}
BENCHMARK(BM_ClimateArchiveTenYearsHourly)->Unit(benchmark::kMillisecond);

} // namespace
