/*
 * Times the season summary of one plot against two raw SELECTs that fetch the same plot's feedings
 * and its irrigation zone's refills. Both benchmarks share one SQLite database, filled on first
 * use before the timed loop starts, and both step through the plots in turn. The summary runs
 * under a pinned clock, while the raw reads name their year outright. The raw reads rebuild the
 * ids and unit keys that the seeding wrote, so a change to either format has to be made on both
 * sides.
 */
#include "data/db/garden_database.h"
#include "data/services/fertilizer/fertilizer_log_queries.h"
#include "platform/clock.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vd;

namespace {

// Mid-2026 lies in the second of the two seeded years, the one the raw reads spell out as their
// bounds.
const QDateTime kBenchNow(QDate(2026, 7, 1), QTime(12, 0));
constexpr int kFertilizerSeasonApplications = 50'000;
constexpr int kFertilizerSeasonRefills = 20'000;
constexpr int kFertilizerSeasonPlots = 500;
constexpr int kSetups = 20;

// A property of 500 plots on 10 irrigation zones with 20 fertigation set-ups; two years of
// feedings spread over the plots and two years of refills over the set-ups.
struct SeasonGarden {
    // Declared before db so that it is destroyed after it: the database closes before its
    // directory is deleted.
    QTemporaryDir dir;
    std::unique_ptr<GardenDatabase> db;

    SeasonGarden() {
        db = std::make_unique<GardenDatabase>(dir.filePath(QStringLiteral("bench.sqlite")));
        const std::int64_t yearStart = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
        // One transaction spares a commit per row over some 70,000 inserts. Parents go in before
        // the rows that name them.
        db->transaction([&] {
            db->execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u')"));
            db->execute(QStringLiteral("INSERT INTO properties (id, user_profile_id) VALUES ('home', 'u')"));
            for (int z = 0; z < 10; ++z)
                db->execute(QStringLiteral(
                                "INSERT INTO irrigation_zones (id, property_id, name) VALUES (?, 'home', ?)"),
                            {QStringLiteral("iz%1").arg(z), QStringLiteral("Zone %1").arg(z)});
            for (int p = 0; p < kFertilizerSeasonPlots; ++p)
                db->execute(
                    QStringLiteral("INSERT INTO zones (id, property_id, irrigation_zone_id, name, width_ft, "
                                   "length_ft) VALUES (?, 'home', ?, ?, 4, 10)"),
                    {QStringLiteral("plot%1").arg(p), QStringLiteral("iz%1").arg(p % 10),
                     QStringLiteral("Plot %1").arg(p)});
            // s % 10 hangs two set-ups on each irrigation zone: iz3 gets s3 and s13.
            for (int s = 0; s < kSetups; ++s)
                db->execute(
                    QStringLiteral("INSERT INTO fertigation_setups (id, property_id, attached_unit_key, "
                                   "tank_gal, dilution_ratio, system_flow_gph, fertilizer_n_pct, "
                                   "coverage_sqft) VALUES (?, 'home', ?, 5, 100, 60, 0.2, 400)"),
                    {QStringLiteral("s%1").arg(s), QStringLiteral("irrigationZone:iz%1").arg(s % 10)});
            // Each plot gets 100 feedings, 500 * 1259 s or about 7.3 days apart. The largest
            // product, 49,999 * 1259 = 62,948,741, fits an int and stays below the 63,072,000 s of
            // two years, so these times do not wrap.
            for (int i = 0; i < kFertilizerSeasonApplications; ++i)
                db->execute(
                    QStringLiteral("INSERT INTO fertilizer_applications (id, target_type, target_id, "
                                   "applied_at, amount_lb, lb_n, area_sqft) VALUES (?, 'zone', ?, ?, 1, "
                                   "0.1, 40)"),
                    {QStringLiteral("a%1").arg(i), QStringLiteral("plot%1").arg(i % kFertilizerSeasonPlots),
                     std::int64_t{yearStart + (i * 1259) % (730 * 86400)}});
            // Steps of 3163 s run slightly past two years: at i = 19,941 the modulo wraps and the
            // event lands 1,383 s after the start.
            for (int i = 0; i < kFertilizerSeasonRefills; ++i)
                db->execute(QStringLiteral("INSERT INTO fertigation_events (id, setup_id, type, occurred_at, "
                                           "quantity_lb) VALUES (?, ?, ?, ?, 2)"),
                            {QStringLiteral("e%1").arg(i), QStringLiteral("s%1").arg(i % kSetups),
                             QString::fromLatin1(i % 5 == 0 ? "drained" : "refilled"),
                             std::int64_t{yearStart + (i * 3163) % (730 * 86400)}});
        });
    }
};

// The library may call a benchmark function several times while it settles the iteration count;
// the static keeps those calls from filling the database again.
SeasonGarden& fertilizerSeasonGarden() {
    static SeasonGarden g;
    return g;
}

void BM_SeasonSummary(benchmark::State& state) {
    ScopedClock clock(kBenchNow);
    auto& g = fertilizerSeasonGarden();
    int i = 0;
    for (auto _ : state) {
        const auto s = FertilizerLogQueries(*g.db).seasonSummary(
            std::nullopt, QStringLiteral("plot%1").arg(i++ % kFertilizerSeasonPlots), EntityType::zone);
        benchmark::DoNotOptimize(s.totalLbN);
    }
}
BENCHMARK(BM_SeasonSummary)->Unit(benchmark::kMicrosecond);

// Floor: the same year's rows of the same plot and of its zone's set-ups, read raw.
void BM_SeasonSummaryFloor(benchmark::State& state) {
    auto& g = fertilizerSeasonGarden();
    const std::int64_t from = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    // Exclusive bound, so a row at midnight on 1 January 2027 would belong to the next year.
    const std::int64_t to = QDateTime(QDate(2027, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    int i = 0;
    for (auto _ : state) {
        const int plot = i++ % kFertilizerSeasonPlots;
        const auto rows = g.db->select(
            QStringLiteral(
                "SELECT lb_n, area_sqft FROM fertilizer_applications WHERE target_type = 'zone' AND "
                "target_id = ? AND applied_at >= ? AND applied_at < ?"),
            {QStringLiteral("plot%1").arg(plot), from, to});
        // Refills belong to set-ups, so they are reached through the plot's zone: plot123 is on
        // iz3, which brings in s3 and s13.
        const auto refills = g.db->select(
            QStringLiteral(
                "SELECT e.quantity_lb FROM fertigation_events e JOIN fertigation_setups s ON s.id = "
                "e.setup_id WHERE s.attached_unit_key = ? AND e.type = 'refilled' AND e.occurred_at >= ? "
                "AND e.occurred_at < ?"),
            {QStringLiteral("irrigationZone:iz%1").arg(plot % 10), from, to});
        benchmark::DoNotOptimize(rows.size() + refills.size());
    }
}
BENCHMARK(BM_SeasonSummaryFloor)->Unit(benchmark::kMicrosecond);

} // namespace
