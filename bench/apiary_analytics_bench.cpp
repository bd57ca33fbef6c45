// The apiary analytics on a generated apiary (100 hives, 20,000 inspections, 10,000 events, 5,000
// treatments, 10,000 harvests over five years): the varroa report's build (budget 300 ms) and the
// honey yield report's build of the busiest year (150 ms), each against raw prepared reads of the
// same rows (within 2x); a hive's 200 latest inspections out of 2,000 with their series (5 ms,
// within 3x of the raw read of those 200 rows); the genetics of a queen twenty generations down her
// line (50 ms); the busiest honey year as PDF bytes (1 s); the detailed apiary report of a larger
// apiary (200 hives in 6 yards, 40,000 inspections, 20,000 events, 5,000 harvests) in the winter
// season with the climate figures cached (400 ms, within 2x of raw reads of the rows and columns
// it reads).
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/services/apiary/apiary_rule_reads.h"
#include "data/services/apiary/hive_genetics_service.h"
#include "data/services/apiary/hive_inspection_trends_service.h"
#include "data/services/apiary/honey_yield_report_service.h"
#include "data/services/apiary/varroa_analysis_service.h"
#include "data/services/apiary/varroa_treatments.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/reports/apiary_report_service.h"
#include "data/services/reports/honey_yield_pdf_report.h"
#include "l10n/app_localizations.h"
#include "synthetic/synthetic_apiary.h"

#include <QDateTime>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>
#include <string>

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

// Steps each statement's rows, reading every column once by its stored type (a number as a number,
// a text as its bytes); the seconds taken.
double analyticsTypedReads(GardenDatabase& db, std::initializer_list<const char*> statements) {
    return analyticsSeconds([&] {
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        double sink = 0;
        for (const char* sql : statements) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    sqlite3_value* v = sqlite3_column_value(stmt, c);
                    switch (sqlite3_value_type(v)) {
                    case SQLITE_INTEGER:
                        sink += double(sqlite3_value_int64(v));
                        break;
                    case SQLITE_FLOAT:
                        sink += sqlite3_value_double(v);
                        break;
                    case SQLITE_NULL:
                        break;
                    default:
                        sink += double(sqlite3_value_bytes(v)) +
                                double(*static_cast<const char*>(sqlite3_value_blob(v)));
                    }
                }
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
    // The report names the types of the hives' treatments it read, and only those.
    std::string types;
    for (const auto& row : apiary.db.select(QStringLiteral(
             "SELECT DISTINCT treatment_type_id AS id FROM treatments WHERE target_type = 'hive'")))
        types += (types.empty() ? "'" : ", '") + row.text(QStringLiteral("id")).toStdString() + "'";
    const std::string typesSql = "SELECT * FROM treatment_types WHERE id IN (" + types + ")";
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        pass += analyticsSeconds([&] {
            const auto data = VarroaAnalysisService(apiary.db).build(QStringLiteral("home"));
            benchmark::DoNotOptimize(data.effectiveness.size());
        });
        // The same statements, each value read by its stored type.
        floor += analyticsTypedReads(
            apiary.db,
            {"SELECT * FROM user_profile", "SELECT * FROM hives",
             "SELECT hive_id, inspected_at, varroa_count FROM hive_inspections ORDER BY inspected_at",
             "SELECT hive_id, event_type, occurred_at, value FROM hive_events WHERE event_type IN "
             "('miteCount', 'treatedManual') ORDER BY occurred_at",
             "SELECT target_id, treatment_type_id, applied_at FROM treatments WHERE target_type = 'hive' "
             "ORDER BY applied_at",
             typesSql.c_str(), "SELECT * FROM hive_winter_configs"});
        ++passes;
    }
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
    state.counters["ratio"] = floor > 0 ? pass / floor : 0;
}
BENCHMARK(BM_VarroaAnalysisBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HoneyYieldBuild(benchmark::State& state) {
    auto& apiary = analyticsApiary();
    const int year = QDate::currentDate().year() - 1;
    const auto [from, until] = HoneyYieldReportService::yearBounds(year);
    const auto bound = [](std::string sql, std::initializer_list<qint64> values) {
        for (const qint64 v : values)
            sql.replace(sql.find('?'), 1, std::to_string(v));
        return sql;
    };
    const std::string beforeSql = bound(HoneyYieldReportService::kHarvestsBeforeSql, {from});
    const std::string yearSql = bound(HoneyYieldReportService::yearHarvestsSql(), {from, until});
    const std::string afterSql = bound(HoneyYieldReportService::kHarvestsAfterSql, {until});
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        pass += analyticsSeconds([&] {
            const auto data = HoneyYieldReportService(apiary.db).build(year, Units::imperial, std::nullopt);
            benchmark::DoNotOptimize(data.harvestRows.size());
        });
        // The same statements, each value read by its stored type: a few columns of the harvests
        // before and after the year, the year's whole, the shares.
        floor += analyticsTypedReads(apiary.db, {"SELECT * FROM hives", beforeSql.c_str(), yearSql.c_str(),
                                                 afterSql.c_str(), HoneyYieldReportService::kAllocationsSql});
        ++passes;
    }
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
    state.counters["ratio"] = floor > 0 ? pass / floor : 0;
}
BENCHMARK(BM_HoneyYieldBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HiveTrendsLatest200Of2000(benchmark::State& state) {
    static synthetic::SyntheticApiary apiary(
        {.hives = 10, .inspections = 20'000, .events = 10, .treatments = 10, .harvests = 10});
    const QString hive = synthetic::SyntheticApiary::hiveId(3);
    const std::string latest = "SELECT * FROM hive_inspections WHERE hive_id = '" + hive.toStdString() +
                               "' ORDER BY inspected_at DESC LIMIT 200";
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        // What the trends screen reads: the verdict over the latest 200 and their series.
        pass += analyticsSeconds([&] {
            const auto trends = HiveInspectionTrendsService(apiary.db).forHive(hive, 200);
            const auto series = HiveInspectionTrendsService::seriesFor(trends.inspections);
            benchmark::DoNotOptimize(series.dates.size());
            if (trends.inspections.size() != 200)
                state.SkipWithError("the hive's latest 200 inspections were not read");
        });
        floor += analyticsRawReads(apiary.db, {"SELECT * FROM user_profile", latest.c_str()});
        ++passes;
    }
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
    state.counters["ratio"] = floor > 0 ? pass / floor : 0;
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

void BM_ApiaryReportBuild(benchmark::State& state) {
    static synthetic::SyntheticApiary apiary({.hives = 200,
                                              .yards = 6,
                                              .inspections = 40'000,
                                              .events = 20'000,
                                              .treatments = 5'000,
                                              .harvests = 5'000,
                                              .years = 5});
    const double lat = 45.52, lon = -122.68;
    const QString place = FrostDateService::coordinateKey(lat, lon);
    // A warm cache: normals of a real winter and fifteen years of flyable days.
    ClimateNormals normals{.years = 15};
    for (int m = 1; m <= 12; ++m)
        normals.flyable[m] = m >= 4 && m <= 9 ? 20 : 4;
    CacheStore(apiary.db).write(QStringLiteral("apiary_normals_") + place, normals.toJson());
    nlohmann::ordered_json yearly = nlohmann::ordered_json::object();
    const int year = QDate::currentDate().year();
    for (int y = year - 15; y < year; ++y)
        yearly[std::to_string(y)] = 150 + y % 7;
    CacheStore(apiary.db).write(QStringLiteral("apiary_yearly_") + place, yearly);
    // Nothing listens there: a request that slipped past the cache would fail at once.
    const HttpClient nowhere({.service = QStringLiteral("benchNowhere"),
                              .defaultBaseUrl = QStringLiteral("http://127.0.0.1:9/v1"),
                              .connectTimeoutMs = 200,
                              .receiveTimeoutMs = 200,
                              .deadlineMs = 200});
    const ApiaryClimateService climate(ClimateCache::over(apiary.db), nowhere, nowhere);
    const DroughtSeries drought = [](const QDate&, const QDate&, double, double) {
        return std::vector<DroughtWeek>{};
    };
    // In the winter season: 10 November, this year's once it has come.
    const QDate today = QDate::currentDate();
    const QDateTime now(QDate(today.month() >= 11 ? today.year() : today.year() - 1, 11, 10), QTime(10, 0));
    const ApiaryReportWeather weather{.latitude = lat, .longitude = lon};
    // Interleaved, and the best of each side as well as the means: a loaded machine weighs on both.
    double pass = 0, floor = 0, bestPass = 1e9, bestFloor = 1e9;
    int passes = 0;
    std::size_t winterRows = 0;
    for (auto _ : state) {
        const double one = analyticsSeconds([&] {
            const ApiaryReportData data =
                ApiaryReportService(apiary.db, climate, drought).build(weather, now);
            winterRows = data.winterRows.size();
            benchmark::DoNotOptimize(data.yardRows.size());
        });
        // The same rows and columns the report reads, each list sized first as the report does.
        const double raw = analyticsTypedReads(
            apiary.db,
            {"SELECT * FROM user_profile", ApiaryRuleReads::kHarvestsSizeSql, ApiaryRuleReads::kHarvestsSql,
             "SELECT * FROM queens", "SELECT * FROM hives ORDER BY name", "SELECT * FROM apiaries",
             ApiaryRuleReads::kInspectionsSizeSql, ApiaryRuleReads::kInspectionsSql,
             ApiaryRuleReads::kEventsSizeSql, ApiaryRuleReads::kEventsSql,
             ApiaryRuleReads::kHiveTreatmentsSizeSql, ApiaryRuleReads::kHiveTreatmentsSql,
             VarroaTreatments::kTypesSql, "SELECT * FROM season_windows",
             "SELECT value FROM kv_cache WHERE key LIKE 'apiary_%'"});
        pass += one;
        floor += raw;
        bestPass = std::min(bestPass, one);
        bestFloor = std::min(bestFloor, raw);
        ++passes;
    }
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
    state.counters["ratio"] = pass / floor;
    state.counters["best_ms"] = bestPass * 1e3;
    state.counters["best_floor_ms"] = bestFloor * 1e3;
    state.counters["best_ratio"] = bestPass / bestFloor;
    state.counters["winter_rows"] = double(winterRows);
}
BENCHMARK(BM_ApiaryReportBuild)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
