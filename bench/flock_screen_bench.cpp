// The poultry side at size. The Flock tab over 300 birds, 5,000 bird events and five years of daily
// egg logs: from building the page until today's count, the bird cards with their year-over-year
// chips, the recent events and eggs are shown, painted; budget 150 ms. The hen-day rate and the egg
// report over 3 flocks × 5 years, 200 birds, 2,000 events: budgets 20 and 150 ms. The floors: the
// rows each reads, stepped once through raw prepared statements.
#include "data/db/connection.h"
#include "data/services/animals/egg_per_bird_service.h"
#include "data/services/animals/egg_production_report_service.h"
#include "features/animals/flock_screen.h"
#include "first_paint.h"
#include "raw_rows.h"
#include "shared/providers/app_providers.h"
#include "synthetic/synthetic_flock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr synthetic::FlockSize kBigFlock{
    .flocks = 1, .birds = 300, .birdEvents = 5'000, .flockEvents = 1'000};
constexpr synthetic::FlockSize kThreeFlocks{
    .flocks = 3, .birds = 200, .birdEvents = 2'000, .flockEvents = 600};

bool flockTabSettled(QWidget* tab, int birds) {
    const auto* today = tab->findChild<QLabel*>(QStringLiteral("flockTodayCount"));
    if (!today || today->text().contains(QChar(0x2026)))
        return false;
    return static_cast<int>(tab->findChildren<QPushButton*>(QStringLiteral("birdCard")).size()) == birds &&
           tab->findChildren<QWidget*>(QStringLiteral("flockEventRow")).size() == 10 &&
           tab->findChildren<QWidget*>(QStringLiteral("eggLogRow")).size() == 10;
}

void BM_FlockTabFirstPaint(benchmark::State& state) {
    synthetic::SyntheticFlock flock(kBigFlock);
    const QString path = flock.path;
    const int active = kBigFlock.birds - kBigFlock.birds / 10;
    for (auto _ : state) {
        const auto container = bench::benchContainer(path);
        state.SetIterationTime(bench::firstPaintSeconds(
            [&](QWidget* window) { return new FlockScreen(container.get(), window); },
            [&](auto* screen) { return flockTabSettled(screen, active); }));
    }
    state.counters["budget_ms"] = 150;
}
BENCHMARK(BM_FlockTabFirstPaint)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FlockTabFloor(benchmark::State& state) {
    synthetic::SyntheticFlock flock(kBigFlock);
    auto conn = flock.db.connection();
    const QByteArray f0("f0");
    for (auto _ : state) {
        std::lock_guard lock(conn->mutex());
        sqlite3* handle = conn->handle();
        std::int64_t bytes = bench::stepRawRows(handle, "SELECT * FROM flocks ORDER BY created_at LIMIT 1");
        bytes += bench::stepRawRows(
            handle, "SELECT * FROM birds WHERE flock_id = ? AND status = 'active' ORDER BY name", f0);
        bytes +=
            bench::stepRawRows(handle, "SELECT * FROM birds WHERE flock_id = ? AND status = 'archived'", f0);
        bytes += bench::stepRawRows(
            handle, "SELECT * FROM flock_events WHERE flock_id = ? ORDER BY occurred_at DESC LIMIT 30", f0);
        bytes += bench::stepRawRows(
            handle, "SELECT * FROM egg_logs WHERE flock_id = ? ORDER BY logged_for_date DESC LIMIT 30", f0);
        // This year's and last year's logs of the flock, and those of its birds, for the figures.
        bytes +=
            bench::stepRawRows(handle, "SELECT logged_for_date, count FROM egg_logs WHERE flock_id = ?", f0);
        bytes +=
            bench::stepRawRows(handle,
                               "SELECT bird_id, logged_for_date, count FROM egg_logs WHERE flock_id = ? AND "
                               "bird_id IS NOT NULL",
                               f0);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_FlockTabFloor)->Unit(benchmark::kMillisecond);

void BM_HenDayThreeFlocks(benchmark::State& state) {
    synthetic::SyntheticFlock flock(kThreeFlocks);
    const QStringList ids{"f0", "f1", "f2"};
    const QDate today = QDate::currentDate();
    for (auto _ : state) {
        auto rate = EggPerBirdService(flock.db).forWindow(ids, today.addDays(-29), today);
        benchmark::DoNotOptimize(rate);
    }
    state.counters["budget_ms"] = 20;
}
BENCHMARK(BM_HenDayThreeFlocks)->Unit(benchmark::kMillisecond);

void BM_HenDayFloor(benchmark::State& state) {
    synthetic::SyntheticFlock flock(kThreeFlocks);
    auto conn = flock.db.connection();
    for (auto _ : state) {
        std::lock_guard lock(conn->mutex());
        sqlite3* handle = conn->handle();
        std::int64_t bytes = bench::stepRawRows(
            handle,
            "SELECT flock_id, logged_for_date, count, is_stash_find FROM egg_logs WHERE logged_for_date >= "
            "strftime('%s', 'now', '-31 days')");
        bytes += bench::stepRawRows(handle, "SELECT * FROM birds");
        bytes += bench::stepRawRows(handle, "SELECT bird_id, event_type, occurred_at FROM bird_events");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_HenDayFloor)->Unit(benchmark::kMillisecond);

void BM_EggReportThreeFlocks(benchmark::State& state) {
    synthetic::SyntheticFlock flock(kThreeFlocks);
    for (auto _ : state) {
        auto report = EggProductionReportService(flock.db).build(std::nullopt, QStringLiteral("home"));
        benchmark::DoNotOptimize(report);
    }
    state.counters["budget_ms"] = 150;
}
BENCHMARK(BM_EggReportThreeFlocks)->Unit(benchmark::kMillisecond);

void BM_EggReportFloor(benchmark::State& state) {
    synthetic::SyntheticFlock flock(kThreeFlocks);
    auto conn = flock.db.connection();
    for (auto _ : state) {
        std::lock_guard lock(conn->mutex());
        std::int64_t bytes = bench::stepRawRows(conn->handle(), "SELECT * FROM egg_logs");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EggReportFloor)->Unit(benchmark::kMillisecond);

} // namespace
