// The poultry side at size. The Flock tab over 300 birds, 5,000 bird events and five years of daily
// egg logs: from building the page until today's count, the bird cards with their year-over-year
// chips, the recent events and eggs are shown, painted; budget 150 ms. The hen-day rate and the egg
// report over 3 flocks × 5 years, 200 birds, 2,000 events: budgets 20 and 150 ms. The floors: the
// rows each reads, stepped once through raw prepared statements.
#include "data/db/connection.h"
#include "data/services/animals/egg_per_bird_service.h"
#include "data/services/animals/egg_production_report_service.h"
#include "features/animals/flock_screen.h"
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
        ProviderContainer container(
            {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
             bootTasksProvider.overrideWithValue(Unit{})});
        QElapsedTimer clock;
        clock.start();
        QWidget window;
        window.resize(1280, 800);
        auto* tab = new FlockScreen(&container, &window);
        tab->resize(window.size());
        window.show();
        while (!flockTabSettled(tab, active) && clock.elapsed() < 20'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const QPixmap painted = window.grab();
        benchmark::DoNotOptimize(painted);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["budget_ms"] = 150;
}
BENCHMARK(BM_FlockTabFirstPaint)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

std::int64_t stepFlockRows(sqlite3* handle, const char* sql, const QByteArray& bind = {}) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    if (!bind.isEmpty())
        sqlite3_bind_text(stmt, 1, bind.constData(), int(bind.size()), SQLITE_TRANSIENT);
    std::int64_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            bytes += sqlite3_column_bytes(stmt, i);
    sqlite3_finalize(stmt);
    return bytes;
}

void BM_FlockTabFloor(benchmark::State& state) {
    synthetic::SyntheticFlock flock(kBigFlock);
    auto conn = flock.db.connection();
    const QByteArray f0("f0");
    for (auto _ : state) {
        std::lock_guard lock(conn->mutex());
        sqlite3* handle = conn->handle();
        std::int64_t bytes = stepFlockRows(handle, "SELECT * FROM flocks ORDER BY created_at LIMIT 1");
        bytes += stepFlockRows(
            handle, "SELECT * FROM birds WHERE flock_id = ? AND status = 'active' ORDER BY name", f0);
        bytes += stepFlockRows(handle, "SELECT * FROM birds WHERE flock_id = ? AND status = 'archived'", f0);
        bytes += stepFlockRows(
            handle, "SELECT * FROM flock_events WHERE flock_id = ? ORDER BY occurred_at DESC LIMIT 30", f0);
        bytes += stepFlockRows(
            handle, "SELECT * FROM egg_logs WHERE flock_id = ? ORDER BY logged_for_date DESC LIMIT 30", f0);
        // This year's and last year's logs of the flock, and those of its birds, for the figures.
        bytes += stepFlockRows(handle, "SELECT logged_for_date, count FROM egg_logs WHERE flock_id = ?", f0);
        bytes += stepFlockRows(handle,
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
        std::int64_t bytes = stepFlockRows(
            handle,
            "SELECT flock_id, logged_for_date, count, is_stash_find FROM egg_logs WHERE logged_for_date >= "
            "strftime('%s', 'now', '-31 days')");
        bytes += stepFlockRows(handle, "SELECT * FROM birds");
        bytes += stepFlockRows(handle, "SELECT bird_id, event_type, occurred_at FROM bird_events");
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
        std::int64_t bytes = stepFlockRows(conn->handle(), "SELECT * FROM egg_logs");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EggReportFloor)->Unit(benchmark::kMillisecond);

} // namespace
