// The yearly ledger of ten years of 100,000 entries in two currencies, against the raw prepared
// SUM of the same year by type, category and currency.
#include "bulk_insert.h"
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/finance/finance_report_service.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kFinanceBenchEntries = 100'000;
constexpr int kFinanceBenchYears = 10;
constexpr int kFinanceBenchYear = 2025;

struct FinanceLedger {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
    QTimeZone zone{"Europe/Berlin"};

    FinanceLedger() {
        const std::int64_t first =
            QDateTime(QDate(kFinanceBenchYear - kFinanceBenchYears + 1, 1, 1), QTime(12, 0), zone)
                .toSecsSinceEpoch();
        const std::int64_t span = std::int64_t{kFinanceBenchYears} * 365 * 86'400;
        static const char* categories[] = {"feed", "seed", "labor", "eggSale", "produceSale"};
        db.transaction([&] {
            auto connection = db.connection();
            BulkInsert insert(
                connection->handle(),
                "INSERT INTO finance_entries (id, entry_type, amount, currency_code, occurred_at, "
                "category, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            for (int i = 0; i < kFinanceBenchEntries; ++i) {
                const char* category = categories[i % 5];
                const std::int64_t at = first + span * i / kFinanceBenchEntries;
                insert.text(1, QByteArray("f") + QByteArray::number(i))
                    .text(2, i % 5 >= 3 ? "sale" : "expense")
                    .text(4, i % 7 == 0 ? "EUR" : "USD")
                    .integer(5, at)
                    .text(6, category)
                    .integer(7, at)
                    .integer(8, at);
                insert.text(3, QByteArray::number(1.0 + (i % 1000) / 100.0, 'g', 17));
                insert.run();
            }
        });
    }
};

double financeRawSumSeconds(GardenDatabase& db, const QTimeZone& zone) {
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t from = QDate(kFinanceBenchYear, 1, 1).startOfDay(zone).toSecsSinceEpoch();
    const std::int64_t to = QDate(kFinanceBenchYear + 1, 1, 1).startOfDay(zone).toSecsSinceEpoch();
    double sink = 0;
    auto connection = db.connection();
    {
        std::lock_guard lock(connection->mutex());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            connection->handle(),
            "SELECT entry_type, category, currency_code, SUM(amount) FROM finance_entries "
            "WHERE occurred_at >= ? AND occurred_at < ? GROUP BY entry_type, category, currency_code",
            -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, from);
        sqlite3_bind_int64(stmt, 2, to);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            sink += sqlite3_column_double(stmt, 3);
        sqlite3_finalize(stmt);
    }
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FinanceReportBuild(benchmark::State& state) {
    FinanceLedger ledger;
    FinanceReportService service(ledger.db, ledger.zone);
    double passSeconds = 0, floorSeconds = 0;
    int passes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto data = service.build(kFinanceBenchYear, QStringLiteral("USD"));
        benchmark::DoNotOptimize(data.totalSales().minorUnits());
        passSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        floorSeconds += financeRawSumSeconds(ledger.db, ledger.zone);
        ++passes;
    }
    state.counters["ms_per_pass"] = passSeconds * 1e3 / passes;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
}
BENCHMARK(BM_FinanceReportBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
