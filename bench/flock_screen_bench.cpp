// The poultry side at size. The Flock tab at 2,000 and 20,000 birds with their events and five years
// of daily egg logs: from building the page until today's count, the first window of bird cards,
// the recent events and eggs are shown, painted, with the memory it took, against the empty file and
// the statements it reads, in the same run. The hen-day rate and the egg
// report over 3 flocks × 5 years, 200 birds, 2,000 events: budgets 20 and 150 ms. The floors: the
// rows each reads, stepped once through raw prepared statements.
#include "data/db/connection.h"
#include "data/services/animals/egg_per_bird_service.h"
#include "data/services/reports/egg_production_report_service.h"
#include "features/animals/flock_providers.h"
#include "features/animals/flock_screen.h"
#include "first_paint.h"
#include "peak_resident.h"
#include "raw_rows.h"
#include "shared/providers/app_providers.h"
#include "synthetic/synthetic_flock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr synthetic::FlockSize kThreeFlocks{
    .flocks = 3, .birds = 200, .birdEvents = 2'000, .flockEvents = 600};

// The Flock tab's garden at a scale: 2,000 birds (one in ten archived), 5,000 bird events and
// 1,000 flock events a time, and five years of daily egg logs (every tenth bird's weekly).
synthetic::FlockSize flockAtScale(int scale) {
    if (scale == 0)
        return {.flocks = 1, .birds = 0, .birdEvents = 0, .flockEvents = 0, .years = 0};
    return {.flocks = 1, .birds = 2'000 * scale, .birdEvents = 5'000 * scale, .flockEvents = 1'000};
}

int visibleNamed(QWidget* tab, const char* name) {
    int n = 0;
    for (auto* w : tab->findChildren<QWidget*>(QString::fromLatin1(name)))
        if (w->isVisibleTo(tab))
            ++n;
    return n;
}

// Today's count, the first window of birds and the recent events and egg logs shown.
bool flockTabSettled(QWidget* tab, int birds, int events, int eggs) {
    const auto* today = tab->findChild<QLabel*>(QStringLiteral("flockTodayCount"));
    if (!today || today->text().contains(QChar(0x2026)))
        return false;
    return visibleNamed(tab, "birdCard") == birds && visibleNamed(tab, "flockEventRow") == events &&
           visibleNamed(tab, "eggLogRow") == eggs;
}

double vmRssBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression line(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() * 1024 : 0;
}

struct FlockPaint {
    double seconds = 0;
    double peakBytes = 0;  // the process's peak while painting
    double addedBytes = 0; // that peak above what the process held before
};

FlockPaint paintFlockTab(const QString& path, int birds, int events, int eggs) {
    const auto container = bench::benchContainer(path);
    resetPeakResident();
    const double before = vmRssBytes();
    FlockPaint paint;
    paint.seconds =
        bench::firstPaintSeconds([&](QWidget* window) { return new FlockScreen(container.get(), window); },
                                 [&](auto* screen) { return flockTabSettled(screen, birds, events, eggs); });
    paint.peakBytes = double(peakResidentBytes());
    paint.addedBytes = paint.peakBytes - before;
    return paint;
}

// The statements the page reads, stepped once each: the flock, the first window of its active
// birds, the count of the archived ones, the recent events and egg logs, today's eggs, the logs of
// the year's figures and those of its birds.
double flockTabFloorSeconds(synthetic::SyntheticFlock& flock) {
    QElapsedTimer clock;
    clock.start();
    auto conn = flock.db.connection();
    std::lock_guard lock(conn->mutex());
    sqlite3* handle = conn->handle();
    const QByteArray f0("f0");
    std::int64_t bytes = bench::stepRawRows(handle, "SELECT * FROM flocks ORDER BY created_at LIMIT 1");
    bytes += bench::stepRawRows(handle,
                                "SELECT * FROM birds WHERE flock_id = ? AND status = 'active' ORDER BY name, "
                                "acquired_date, rowid LIMIT 51",
                                f0);
    bytes += bench::stepRawRows(handle,
                                "SELECT COUNT(*) FROM birds WHERE flock_id = ? AND status = 'archived'", f0);
    bytes += bench::stepRawRows(
        handle, "SELECT * FROM flock_events WHERE flock_id = ? ORDER BY occurred_at DESC LIMIT 30", f0);
    bytes += bench::stepRawRows(
        handle, "SELECT * FROM egg_logs WHERE flock_id = ? ORDER BY logged_for_date DESC LIMIT 30", f0);
    bytes += bench::stepRawRows(handle, "SELECT logged_for_date, count FROM egg_logs WHERE flock_id = ?", f0);
    bytes += bench::stepRawRows(handle,
                                "SELECT bird_id, logged_for_date, count FROM egg_logs WHERE flock_id = ? AND "
                                "bird_id IS NOT NULL",
                                f0);
    benchmark::DoNotOptimize(bytes);
    return double(clock.nsecsElapsed()) / 1e9;
}

// The Flock tab to its first painted page at 1x (2,000 birds) and 10x (20,000), against the empty
// file (a place and a flock without birds, events or logs) and the floor, both in the same run.
void BM_FlockTabFirstPaint(benchmark::State& state) {
    const int scale = int(state.range(0));
    synthetic::SyntheticFlock empty(flockAtScale(0));
    synthetic::SyntheticFlock flock(flockAtScale(scale));
    const auto size = flockAtScale(scale);
    const int active = size.birds - size.birds / 10;
    double seconds = 0, emptySeconds = 0, floorSeconds = 0, peak = 0, added = 0, emptyAdded = 0;
    int passes = 0;
    for (auto _ : state) {
        const FlockPaint none = paintFlockTab(empty.path, 0, 0, 1);
        const FlockPaint paint = paintFlockTab(flock.path, std::min(active, kBirdWindowRows), 10, 10);
        state.SetIterationTime(paint.seconds);
        seconds += paint.seconds;
        emptySeconds += none.seconds;
        emptyAdded += none.addedBytes;
        floorSeconds += flockTabFloorSeconds(flock);
        peak = std::max(peak, paint.peakBytes);
        added += paint.addedBytes;
        ++passes;
    }
    state.counters["birds"] = size.birds;
    state.counters["empty_ms"] = emptySeconds * 1e3 / passes;
    state.counters["x_empty"] = seconds / emptySeconds;
    state.counters["x_floor"] = seconds / floorSeconds;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
    state.counters["peak_mb"] = peak / 1e6;
    state.counters["added_mb"] = added / passes / 1e6;
    state.counters["empty_added_mb"] = emptyAdded / passes / 1e6;
}
BENCHMARK(BM_FlockTabFirstPaint)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
