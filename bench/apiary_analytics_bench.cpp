// The apiary analytics on a generated apiary (100 hives, 20,000 inspections, 10,000 events, 5,000
// treatments, 10,000 harvests over five years): the varroa report's build (budget 300 ms) and the
// honey yield report's build of the busiest year (150 ms), each against raw prepared reads of the
// same rows (within 2x); a hive's 200 latest inspections out of 2,000 (5 ms); the genetics of a
// queen twenty generations down her line (50 ms); the busiest honey year as PDF bytes (1 s).
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/hive_genetics_service.h"
#include "data/services/apiary/hive_inspection_trends_service.h"
#include "data/services/apiary/honey_yield_report_service.h"
#include "data/services/apiary/varroa_analysis_service.h"
#include "data/services/reports/honey_yield_pdf_report.h"
#include "l10n/app_localizations.h"
#include "synthetic/synthetic_apiary.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

template <class F> double analyticsSeconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Steps each statement's rows, touching every column; the seconds taken.
double analyticsRawReads(GardenDatabase& db, std::initializer_list<const char*> statements) {
    return analyticsSeconds([&] {
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        double sink = 0;
        for (const char* sql : statements) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    sink += sqlite3_column_bytes(stmt, c);
            sqlite3_finalize(stmt);
        }
        benchmark::DoNotOptimize(sink);
    });
}

synthetic::SyntheticApiary& analyticsApiary() {
    static synthetic::SyntheticApiary apiary({});
    return apiary;
}

void BM_VarroaAnalysisBuild(benchmark::State& state) {
    auto& apiary = analyticsApiary();
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        pass += analyticsSeconds([&] {
            const auto data = VarroaAnalysisService(apiary.db).build(QStringLiteral("home"));
            benchmark::DoNotOptimize(data.effectiveness.size());
        });
        floor += analyticsRawReads(
            apiary.db,
            {"SELECT * FROM hives",
             "SELECT hive_id, inspected_at, varroa_count FROM hive_inspections ORDER BY inspected_at",
             "SELECT hive_id, event_type, occurred_at, value FROM hive_events WHERE event_type IN "
             "('miteCount', 'treatedManual') ORDER BY occurred_at",
             "SELECT target_id, treatment_type_id, applied_at FROM treatments WHERE target_type = 'hive' "
             "ORDER BY applied_at",
             "SELECT * FROM treatment_types", "SELECT * FROM hive_winter_configs"});
        ++passes;
    }
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
}
BENCHMARK(BM_VarroaAnalysisBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HoneyYieldBuild(benchmark::State& state) {
    auto& apiary = analyticsApiary();
    const int year = QDate::currentDate().year() - 1;
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        pass += analyticsSeconds([&] {
            const auto data = HoneyYieldReportService(apiary.db).build(year, Units::imperial, std::nullopt);
            benchmark::DoNotOptimize(data.harvestRows.size());
        });
        floor += analyticsRawReads(apiary.db, {"SELECT * FROM hives",
                                               "SELECT * FROM honey_harvests ORDER BY harvested_at",
                                               "SELECT * FROM honey_harvest_allocations"});
        ++passes;
    }
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
}
BENCHMARK(BM_HoneyYieldBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HiveTrendsLatest200Of2000(benchmark::State& state) {
    static synthetic::SyntheticApiary apiary(
        {.hives = 10, .inspections = 20'000, .events = 10, .treatments = 10, .harvests = 10});
    for (auto _ : state) {
        const auto trends =
            HiveInspectionTrendsService(apiary.db).forHive(synthetic::SyntheticApiary::hiveId(3), 200);
        benchmark::DoNotOptimize(trends.inspections.size());
    }
}
BENCHMARK(BM_HiveTrendsLatest200Of2000)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_GeneticsTwentyGenerations(benchmark::State& state) {
    static synthetic::SyntheticApiary apiary({.hives = 2,
                                              .inspections = 4'000,
                                              .events = 400,
                                              .treatments = 10,
                                              .harvests = 10,
                                              .queensPerHive = 21});
    const auto queen = apiary.db.queens().findById(synthetic::SyntheticApiary::queenId(1, 20));
    for (auto _ : state) {
        const HiveGenetics g = HiveGeneticsService(apiary.db).geneticsForQueen(*queen);
        benchmark::DoNotOptimize(g.compositeScore());
    }
}
BENCHMARK(BM_GeneticsTwentyGenerations)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

namespace {

// The busiest honey year of the generated apiary as PDF bytes (budget 1 s).
void BM_HoneyYieldPdf(benchmark::State& state) {
    auto& apiary = analyticsApiary();
    const auto data = HoneyYieldReportService(apiary.db).build(QDate::currentDate().year() - 1,
                                                               Units::imperial, std::nullopt);
    for (auto _ : state) {
        const QByteArray pdf = HoneyYieldPdfReport::build(data, lookupAppLocalizations(QStringLiteral("en")));
        benchmark::DoNotOptimize(pdf.size());
    }
    state.counters["harvests"] = double(data.harvestRows.size());
}
BENCHMARK(BM_HoneyYieldPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
