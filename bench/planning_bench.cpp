// The planning services over a synthetic garden: suggestions for 1 and 20 plots over a full
// catalogue (2,000 crops, 10,000 varieties, 20,000 rules, 300 seed rows; one plot should take under
// 100 ms), the timeline of 200 plots holding 3,000 plantings (under 50 ms), and one emission of
// the seed list over 500 rows against the floor of a raw prepared statement stepping the same
// joined rows.
#include "data/db/connection.h"
#include "data/services/planning/plot_planner_service.h"
#include "data/services/planning/plot_timeline_service.h"
#include "data/services/planning/seed_inventory_service.h"
#include "platform/clock.h"
#include "seed_join_floor.h"
#include "support/fixed_frost_dates.h"
#include "synthetic/synthetic_garden.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

double planningSecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PlanPlots(benchmark::State& state) {
    synthetic::PlanningGarden garden({.crops = 2'000,
                                      .varietiesPerCrop = 5,
                                      .rulesPerTemplate = 10,
                                      .seedRows = 300,
                                      .plots = 20,
                                      .plantings = 600});
    ScopedClock clock(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
    test::FixedFrostDates frost{FrostDates{QDate(2025, 4, 15), QDate(2025, 10, 15)}};
    QStringList plots;
    for (int i = 0; i < state.range(0); ++i)
        plots << synthetic::PlanningGarden::plotId(i);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto plans = PlotPlannerService(garden.db, frost).planPlots(plots, {});
        seconds += planningSecondsSince(start);
        if (plans.size() != static_cast<std::size_t>(plots.size()) || plans.front().suggestions.empty())
            state.SkipWithError("no plans");
    }
    state.counters["plan_ms"] = seconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["plots"] = static_cast<double>(plots.size());
}
BENCHMARK(BM_PlanPlots)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ProjectPlots(benchmark::State& state) {
    synthetic::PlanningGarden garden({.crops = 200,
                                      .varietiesPerCrop = 3,
                                      .rulesPerTemplate = 6,
                                      .seedRows = 0,
                                      .plots = 200,
                                      .plantings = 3'000});
    ScopedClock clock(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
    test::FixedFrostDates frost{FrostDates{QDate(2025, 4, 15), QDate(2025, 10, 15)}};
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto entries = PlotTimelineService(garden.db, frost).projectPlots();
        seconds += planningSecondsSince(start);
        if (entries.size() != 200)
            state.SkipWithError("every plot holds plantings");
    }
    state.counters["project_ms"] = seconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProjectPlots)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SeedWatchEmission(benchmark::State& state) {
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
        std::size_t rows = 0;
        const auto start = std::chrono::steady_clock::now();
        stream->listen([&](const SeedInventoryService::EntryList& list) { rows = list.size(); });
        seconds += planningSecondsSince(start);
        if (rows != 500)
            state.SkipWithError("one entry per seed row");
        rawSeconds += bench::rawSeedJoinSeconds(garden.db);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["emission_ms"] = seconds * 1e3 / n;
    state.counters["raw_ms"] = rawSeconds * 1e3 / n;
    state.counters["ratio_to_raw"] = rawSeconds > 0 ? seconds / rawSeconds : 0;
}
BENCHMARK(BM_SeedWatchEmission)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
