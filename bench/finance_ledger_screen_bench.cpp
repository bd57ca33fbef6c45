// The finance ledger screen over ten years of 100,000 entries, opened on its busiest year
// (10,000 entries): from building the screen until its figures and its whole entry log are in
// place, painted. Budget 300 ms.
//
// The Finances screen over every entry, at 100,000 and 1,000,000 entries: its first window
// painted, against the same screen on an empty ledger and against the raw statement that reads
// that window, and the memory it took.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "features/finance/finance_entry_list_model.h"
#include "features/finance/finance_screen.h"
#include "features/reports/finance_report_screen.h"
#include "first_paint.h"
#include "peak_resident.h"
#include "platform/clock.h"
#include "raw_rows.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "synthetic/bulk_insert.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <mutex>

using namespace vd;

namespace {

constexpr int kLedgerScreenEntries = 100'000;
constexpr int kLedgerScreenYears = 10;

struct LedgerScreenFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
    QTimeZone zone{"Europe/Berlin"};
    int lastYear = QDate::currentDate().year();

    explicit LedgerScreenFile(int entries = kLedgerScreenEntries) {
        const std::int64_t first =
            QDateTime(QDate(lastYear - kLedgerScreenYears + 1, 1, 1), QTime(12, 0), zone).toSecsSinceEpoch();
        const std::int64_t span = std::int64_t{kLedgerScreenYears} * 365 * 86'400;
        static const char* categories[] = {"feed", "seed", "labor", "eggSale", "produceSale"};
        db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u', 'Bench')"));
        db.transaction([&] {
            auto connection = db.connection();
            BulkInsert insert(
                connection->handle(),
                "INSERT INTO finance_entries (id, entry_type, amount, currency_code, occurred_at, "
                "category, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            for (int i = 0; i < entries; ++i) {
                // The last year carries a tenth of the entries, like every other.
                const std::int64_t at = first + span * i / entries;
                insert.text(1, QByteArray("f") + QByteArray::number(i))
                    .text(2, i % 5 >= 3 ? "sale" : "expense")
                    .text(3, QByteArray::number(1.0 + (i % 1000) / 100.0, 'g', 17))
                    .text(4, i % 7 == 0 ? "EUR" : "USD")
                    .integer(5, at)
                    .text(6, categories[i % 5])
                    .integer(7, at)
                    .integer(8, at);
                insert.run();
            }
        });
    }
};

void BM_FinanceLedgerScreenOpen(benchmark::State& state) {
    LedgerScreenFile file;
    const QString path = file.path;
    // The busiest year is the last full one.
    Clock::setFixed(QDateTime(QDate(file.lastYear, 12, 30), QTime(12, 0), file.zone));
    int rows = 0;
    // One container for every pass, as in the program: the ledger's providers go with each screen.
    ProviderContainer container(
        {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
         bootTasksProvider.overrideWithValue(Unit{})});
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QWidget window;
        window.resize(1280, 800);
        auto* screen = new FinanceReportScreen(&container, &window);
        screen->resize(window.size());
        window.show();
        while (
            (screen->state() != QStringLiteral("content") || screen->entryLog()->model()->rowCount() == 0) &&
            clock.elapsed() < 20'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const QPixmap painted = window.grab();
        benchmark::DoNotOptimize(painted);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        rows = screen->entryLog()->model()->rowCount();
    }
    Clock::reset();
    state.counters["entries"] = rows;
    state.counters["budget_ms"] = 300;
}
BENCHMARK(BM_FinanceLedgerScreenOpen)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The raw statement that reads the Finances screen's first window, every column read.
double financesFloorSeconds(GardenDatabase& db) {
    QElapsedTimer clock;
    clock.start();
    auto connection = db.connection();
    std::lock_guard hold(connection->mutex());
    const auto bytes = bench::stepRawRows(
        connection->handle(),
        "SELECT id, entry_type, amount, quantity, quantity_unit, unit_price, currency_code, occurred_at, "
        "category, related_entity_type, related_entity_id, domain_tag, property_id, notes, created_at, "
        "updated_at FROM finance_entries ORDER BY occurred_at DESC, created_at DESC, id DESC LIMIT 100");
    benchmark::DoNotOptimize(bytes);
    return double(clock.nsecsElapsed()) / 1e9;
}

struct FinancesPaint {
    double seconds = 0;
    double megabytes = 0;
    int rows = 0;
};

// The Finances screen built, its first window painted; the memory the process took meanwhile.
FinancesPaint paintFinancesScreen(ProviderContainer& container) {
    // What the generator and the last pass freed goes back first, so the screen's own allocations
    // show in the peak.
    malloc_trim(0);
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    FinancesPaint out;
    FinanceScreen* shown = nullptr;
    out.seconds = bench::firstPaintSeconds(
        [&](QWidget* window) { return shown = new FinanceScreen(&container, window); },
        [](FinanceScreen* screen) {
            return (screen->state() == QStringLiteral("list") ||
                    screen->state() == QStringLiteral("empty")) &&
                   !screen->model()->isBusy();
        });
    out.megabytes = double(peakResidentBytes() - before) / (1024.0 * 1024.0);
    return out;
}

void BM_FinancesScreenFirstPaint(benchmark::State& state) {
    const int entries = int(state.range(0));
    LedgerScreenFile empty(0);
    LedgerScreenFile file(entries);
    Clock::setFixed(QDateTime(QDate(file.lastYear, 12, 30), QTime(12, 0), file.zone));
    // Each file's screen once first, as the program has been started before.
    auto emptyContainer = bench::benchContainer(empty.path);
    auto container = bench::benchContainer(file.path);
    paintFinancesScreen(*emptyContainer);
    paintFinancesScreen(*container);
    FinancesPaint large, bare;
    double floor = 0;
    for (auto _ : state) {
        bare = paintFinancesScreen(*emptyContainer);
        large = paintFinancesScreen(*container);
        floor = financesFloorSeconds(file.db);
        state.SetIterationTime(large.seconds);
    }
    Clock::reset();
    state.counters["entries"] = entries;
    state.counters["paint_ms"] = large.seconds * 1e3;
    state.counters["empty_ms"] = bare.seconds * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["vs_empty"] = large.seconds / std::max(bare.seconds, 1e-9);
    state.counters["vs_floor"] = large.seconds / std::max(floor, 1e-9);
    state.counters["mb"] = large.megabytes;
    state.counters["empty_mb"] = bare.megabytes;
}
BENCHMARK(BM_FinancesScreenFirstPaint)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
