// Winter readiness and the feeding history.
// - Readiness of 200 hives over 50,000 inspections, 100,000 events and 5,000 treatments, rows in
//   memory. Budget 100 ms, within 3× of its floor: one pass that groups the same rows by hive.
// - The inspection PDF of a hive with 500 inspections (every field recorded). Budget 3 s, reported
//   against the raw read of the same rows.
// - The feeding history (by winter) of a hive with 10,000 feedings, within 2× of its floor: the
//   raw prepared read of those rows.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/feeding_rollup_service.h"
#include "data/services/apiary/public/hive_equipment.h"
#include "data/services/apiary/public/winter_readiness.h"
#include "data/services/reports/hive_inspection_pdf.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kReadinessHives = 200;
constexpr int kReadinessInspections = 50'000;
constexpr int kReadinessEvents = 100'000;
constexpr int kReadinessTreatments = 5'000;
constexpr int kHistoryFeedings = 10'000;

const QDateTime kHiveCareBenchNow(QDate(2026, 11, 15), QTime(12, 0));

WinterReadinessInputs readinessRows() {
    WinterReadinessInputs in{.latitude = 45, .now = kHiveCareBenchNow};
    HiveEquipment e;
    e.boxes = {{FrameSize::deep, 10, HiveBoxRole::brood}, {FrameSize::medium, 10, HiveBoxRole::super_}};
    const QString equipment = e.toJsonString();
    for (int h = 0; h < kReadinessHives; ++h)
        in.hives.push_back(Hive{.id = QStringLiteral("hive%1").arg(h),
                                .name = QStringLiteral("Hive %1").arg(h),
                                .equipmentJson = equipment});
    const auto hiveOf = [](int i) { return QStringLiteral("hive%1").arg(i % kReadinessHives); };
    for (int i = 0; i < kReadinessInspections; ++i)
        in.inspections.push_back(HiveInspection{.hiveId = hiveOf(i),
                                                .inspectedAt = kHiveCareBenchNow.addSecs(-i * 1800),
                                                .framesOfBees = 6 + i % 5,
                                                .framesOfHoney = 4 + i % 9,
                                                .varroaCount = i % 4});
    constexpr HiveEventType kinds[] = {HiveEventType::fed, HiveEventType::miteCount,
                                       HiveEventType::treatedManual, HiveEventType::other};
    for (int i = 0; i < kReadinessEvents; ++i)
        in.events.push_back(HiveEvent{.hiveId = hiveOf(i),
                                      .eventType = kinds[i % 4],
                                      .occurredAt = kHiveCareBenchNow.addSecs(-i * 900),
                                      .value = 1.5,
                                      .feedType = FeedType::syrup2to1,
                                      .feedUnit = FeedUnit::gallon});
    for (int i = 0; i < kReadinessTreatments; ++i)
        in.treatments.push_back(Treatment{.targetType = EntityType::hive,
                                          .targetId = hiveOf(i),
                                          .appliedAt = kHiveCareBenchNow.addDays(-i)});
    return in;
}

void BM_WinterReadinessOf200Hives(benchmark::State& state) {
    const WinterReadinessInputs in = readinessRows();
    for (auto _ : state)
        benchmark::DoNotOptimize(WinterReadiness::buildRows(in));
    state.counters["budget_ms"] = 100;
}
BENCHMARK(BM_WinterReadinessOf200Hives)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_WinterReadinessFloor(benchmark::State& state) {
    const WinterReadinessInputs in = readinessRows();
    for (auto _ : state) {
        QHash<QString, std::vector<const void*>> byHive;
        byHive.reserve(kReadinessHives);
        for (const auto& i : in.inspections)
            byHive[i.hiveId].push_back(&i);
        for (const auto& e : in.events)
            byHive[e.hiveId].push_back(&e);
        for (const auto& t : in.treatments)
            byHive[t.targetId].push_back(&t);
        benchmark::DoNotOptimize(byHive);
    }
}
BENCHMARK(BM_WinterReadinessFloor)->Iterations(20)->Unit(benchmark::kMillisecond);

struct FedHive {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};

    FedHive() {
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO hives (id, name, established_date) VALUES ('h', 'H', 0)"));
            db.execute(QStringLiteral("INSERT INTO hives (id, name, established_date) VALUES ('o', 'O', 0)"));
            const qint64 now = kHiveCareBenchNow.toSecsSinceEpoch();
            for (int i = 0; i < kHistoryFeedings; ++i)
                db.execute(
                    QStringLiteral("INSERT INTO hive_events (id, hive_id, event_type, occurred_at, value, "
                                   "feed_type, feed_unit) VALUES (?, 'h', 'fed', ?, 1.5, ?, ?)"),
                    {QStringLiteral("f%1").arg(i), now - i * 7200,
                     i % 2 ? QStringLiteral("syrup1to1") : QStringLiteral("fondant"),
                     i % 2 ? QStringLiteral("quart") : QStringLiteral("pound")});
            for (int i = 0; i < kHistoryFeedings; ++i)
                db.execute(
                    QStringLiteral("INSERT INTO hive_events (id, hive_id, event_type, occurred_at, value) "
                                   "VALUES (?, 'h', 'miteCount', ?, 2)"),
                    {QStringLiteral("m%1").arg(i), now - i * 7200});
        });
    }
};

void BM_FeedingHistoryOf10000Feedings(benchmark::State& state) {
    FedHive hive;
    for (auto _ : state)
        benchmark::DoNotOptimize(FeedingRollupService(hive.db).winterHistory(QStringLiteral("h"), 45));
}
BENCHMARK(BM_FeedingHistoryOf10000Feedings)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_FeedingHistoryFloor(benchmark::State& state) {
    FedHive hive;
    auto conn = hive.db.connection();
    for (auto _ : state) {
        std::lock_guard lock(conn->mutex());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(conn->handle(), "SELECT * FROM hive_events WHERE hive_id = ? AND event_type = ?",
                           -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, "h", 1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, "fed", 3, SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        sqlite3_finalize(stmt);
    }
}
BENCHMARK(BM_FeedingHistoryFloor)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_InspectionPdfOf500(benchmark::State& state) {
    QTemporaryDir dir;
    GardenDatabase db(dir.filePath(QStringLiteral("garden.sqlite")));
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT INTO hives (id, name, established_date) VALUES ('h', 'Blue', 0)"));
        const qint64 now = kHiveCareBenchNow.toSecsSinceEpoch();
        for (int i = 0; i < 500; ++i)
            db.execute(QStringLiteral(
                           "INSERT INTO hive_inspections (id, hive_id, inspected_at, queen_seen, eggs_seen, "
                           "brood_pattern_rating, frames_of_bees, frames_of_honey, varroa_count, "
                           "temperament, pests_observed_json, weather_snapshot_json, notes) VALUES "
                           "(?, 'h', ?, 'yes', 'no', 4, 8, 6, 3, 2, '[\"ants\"]', "
                           "'{\"tempF\":70,\"humidity\":50}', 'calm and busy')"),
                       {QStringLiteral("i%1").arg(i), now - i * 86'400});
    });
    auto conn = db.connection();
    double passSeconds = 0, floorSeconds = 0;
    int passes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const HiveInspectionReport report = HiveInspectionPdf::gather(db, QStringLiteral("h"), {});
        const QByteArray pdf =
            HiveInspectionPdf::build(report, AppLocalizations::ofOrTemplate(), kHiveCareBenchNow.date());
        benchmark::DoNotOptimize(pdf.size());
        passSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (report.inspections.size() != 500 || !pdf.startsWith("%PDF"))
            state.SkipWithError("the report did not hold the 500 inspections");
        // The floor: the same rows read raw, the hive's inspections and its harvests.
        const auto floorStart = std::chrono::steady_clock::now();
        {
            std::lock_guard lock(conn->mutex());
            for (const char* sql :
                 {"SELECT * FROM hive_inspections WHERE hive_id = 'h' ORDER BY inspected_at DESC",
                  "SELECT * FROM honey_harvests WHERE hive_id = 'h'"}) {
                sqlite3_stmt* stmt = nullptr;
                sqlite3_prepare_v2(conn->handle(), sql, -1, &stmt, nullptr);
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                        benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                sqlite3_finalize(stmt);
            }
        }
        floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count();
        ++passes;
    }
    const double ms = passSeconds * 1e3 / passes;
    state.counters["ms_per_pass"] = ms;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
    state.counters["ratio"] = floorSeconds > 0 ? passSeconds / floorSeconds : 0;
    state.counters["budget_ms"] = 3000;
    if (ms > 3000)
        state.SkipWithError("the 500-inspection report took longer than 3 s");
}
BENCHMARK(BM_InspectionPdfOf500)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
