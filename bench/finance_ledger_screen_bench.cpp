// The finance ledger screen over ten years of 100,000 entries, opened on its busiest year
// (10,000 entries): from building the screen until its figures and its whole entry log are in
// place, painted. Budget 300 ms.
#include "bulk_insert.h"
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "features/reports/finance_report_screen.h"
#include "platform/clock.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>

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

    LedgerScreenFile() {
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
            for (int i = 0; i < kLedgerScreenEntries; ++i) {
                // The last year carries a tenth of the entries, like every other.
                const std::int64_t at = first + span * i / kLedgerScreenEntries;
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

} // namespace
