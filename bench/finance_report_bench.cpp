// The yearly ledger of ten years of 100,000 entries in two currencies, against the raw prepared
// SUM of the same year by type, category and currency.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/finance/finance_report_service.h"
#include "data/services/reports/finance_pdf_report.h"
#include "data/services/reports/reports_scope_presence_query.h"
#include "l10n/app_localizations.h"
#include "synthetic/bulk_insert.h"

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
// The last of the ten seeded years, so the entries start in 2016. The seeding, the service call
// and the raw SUM all take the year from here.
constexpr int kFinanceBenchYear = 2025;

// A throwaway ledger file. Member order matters: db opens a path inside dir and must close before
// dir is removed, and the constructor body needs both db and zone.
struct FinanceLedger {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
    QTimeZone zone{"Europe/Berlin"};

    FinanceLedger() {
        const std::int64_t first =
            QDateTime(QDate(kFinanceBenchYear - kFinanceBenchYears + 1, 1, 1), QTime(12, 0), zone)
                .toSecsSinceEpoch();
        // Counts 365 days a year and so leaves out the leap days of 2016, 2020 and 2024: the
        // entries stop on 29 December 2025, inside the report year. The 64-bit type is needed
        // because span * i reaches about 3.15e13 below.
        const std::int64_t span = std::int64_t{kFinanceBenchYears} * 365 * 86'400;
        static const char* categories[] = {"feed", "seed", "labor", "eggSale", "produceSale"};
        db.transaction([&] {
            auto connection = db.connection();
            BulkInsert insert(
                connection->handle(),
                "INSERT INTO finance_entries (id, entry_type, amount, currency_code, occurred_at, "
                "category, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            // Type and category both follow i % 5, so remainders 3 and 4 are sales and the rest
            // expenses. Currency follows i % 7; as 5 and 7 share no factor, every category gets
            // both currencies.
            for (int i = 0; i < kFinanceBenchEntries; ++i) {
                const char* category = categories[i % 5];
                // Multiplying before dividing keeps the spacing even at 3153.6 s, which puts
                // roughly 9,900 entries in 2025.
                const std::int64_t at = first + span * i / kFinanceBenchEntries;
                insert.text(1, QByteArray("f") + QByteArray::number(i))
                    .text(2, i % 5 >= 3 ? "sale" : "expense")
                    .text(4, i % 7 == 0 ? "EUR" : "USD")
                    .integer(5, at)
                    .text(6, category)
                    .integer(7, at)
                    .integer(8, at);
                // Amounts cycle from 1.00 to 10.99; 17 significant digits let a double survive the
                // trip through text unchanged.
                insert.text(3, QByteArray::number(1.0 + (i % 1000) / 100.0, 'g', 17));
                insert.run();
            }
        });
    }
};

// The floor for the report: seconds for one grouped SUM, including taking the connection and
// preparing the statement. The rows are added into a sink so that every group is really read.
double financeRawSumSeconds(GardenDatabase& db, const QTimeZone& zone) {
    const auto start = std::chrono::steady_clock::now();
    // Year bounds are midnights in the ledger's own zone, the one the service is given too.
    // Another zone would shift entries near New Year into a different year.
    const std::int64_t from = QDate(kFinanceBenchYear, 1, 1).startOfDay(zone).toSecsSinceEpoch();
    const std::int64_t to = QDate(kFinanceBenchYear + 1, 1, 1).startOfDay(zone).toSecsSinceEpoch();
    double sink = 0;
    auto connection = db.connection();
    {
        // The raw handle is used directly here, so the connection's mutex is held until the
        // statement is finalized.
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

// Runs the service and the raw SUM back to back in each pass. The library's own time covers both,
// so the two counters, timed by hand, are the figures to compare.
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
    // The fixed count of 10 iterations keeps passes above zero for these divisions.
    state.counters["ms_per_pass"] = passSeconds * 1e3 / passes;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
}
BENCHMARK(BM_FinanceReportBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

// The busiest year's ledger (10,000 entries) as PDF bytes: every entry a row, on some 200 pages.
void BM_FinanceLedgerPdf(benchmark::State& state) {
    FinanceLedger ledger;
    // Built once outside the loop, so the timing covers only the PDF and not the ledger queries.
    const auto data =
        FinanceReportService(ledger.db, ledger.zone).build(kFinanceBenchYear, QStringLiteral("USD"));
    const AppLocalizations& texts = lookupAppLocalizations(QStringLiteral("en"));
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = FinancePdfReport::build(data, texts, ledger.zone).size();
    state.counters["entries"] = double(data.entries.size());
    state.counters["pdf_kb"] = double(bytes) / 1024;
}
BENCHMARK(BM_FinanceLedgerPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// The hub's presence over 10,000 plantings and 10,000 birds, against the four raw EXISTS.
void BM_ReportsScopePresence(benchmark::State& state) {
    QTemporaryDir dir;
    GardenDatabase db(dir.filePath(QStringLiteral("garden.sqlite")));
    db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u', 'Bench')"));
    db.execute(
        QStringLiteral("INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
    db.execute(
        QStringLiteral("INSERT INTO properties (id, user_profile_id, name) VALUES ('cabin', 'u', 'Cabin')"));
    db.execute(QStringLiteral("INSERT INTO crops (id, name) VALUES ('c', 'Crop')"));
    db.execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('v', 'c', 'Variety')"));
    db.transaction([&] {
        auto connection = db.connection();
        // Every planting and bird is archived and sits on 'cabin', while the question is asked for
        // 'home'. With no row to match, an EXISTS can't stop early at a first hit, which makes
        // this the slow case.
        BulkInsert planting(
            connection->handle(),
            "INSERT INTO plantings (id, variety_id, property_id, started_method, started_date, status) "
            "VALUES (?, 'v', 'cabin', 'directSow', 0, 'archived')");
        BulkInsert flock(connection->handle(),
                         "INSERT INTO flocks (id, name, property_id) VALUES (?, 'F', 'cabin')");
        BulkInsert bird(
            connection->handle(),
            "INSERT INTO birds (id, flock_id, acquired_date, status) VALUES (?, ?, 0, 'archived')");
        // Flocks go in first because the birds name them; i % 100 gives each flock 100 birds, so
        // b123 joins f23.
        for (int i = 0; i < 100; ++i)
            flock.text(1, "f" + QByteArray::number(i)).run();
        for (int i = 0; i < 10'000; ++i) {
            planting.text(1, "p" + QByteArray::number(i)).run();
            bird.text(1, "b" + QByteArray::number(i)).text(2, "f" + QByteArray::number(i % 100)).run();
        }
    });
    const std::optional<QString> scope = QStringLiteral("home");
    double passSeconds = 0, floorSeconds = 0;
    int passes = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReportsScopePresenceQuery::read(db, scope).birds);
        passSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The clock restarts once the service has answered, so taking the connection and waiting
        // for its lock count towards the floor.
        start = std::chrono::steady_clock::now();
        auto connection = db.connection();
        {
            // Scoped to this block so that the mutex is free again before the next pass calls the
            // service.
            std::lock_guard lock(connection->mutex());
            for (const char* sql :
                 {"SELECT EXISTS (SELECT 1 FROM plantings WHERE status <> 'archived' AND (property_id IS "
                  "NULL OR "
                  "property_id = 'home'))",
                  "SELECT EXISTS (SELECT 1 FROM hives WHERE status = 'active' AND (property_id IS NULL OR "
                  "property_id = 'home'))",
                  "SELECT EXISTS (SELECT 1 FROM livestock WHERE property_id IS NULL OR property_id = 'home')",
                  "SELECT EXISTS (SELECT 1 FROM birds b JOIN flocks f ON f.id = b.flock_id WHERE "
                  "f.property_id IS "
                  "NULL OR f.property_id = 'home')"}) {
                sqlite3_stmt* stmt = nullptr;
                // Prepared anew in every pass, so the floor includes the cost of parsing and
                // planning the four statements.
                sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
                // A SELECT EXISTS yields exactly one row, 0 or 1, so the body runs once per
                // statement.
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    benchmark::DoNotOptimize(sqlite3_column_int(stmt, 0));
                sqlite3_finalize(stmt);
            }
        }
        floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++passes;
    }
    state.counters["ms_per_pass"] = passSeconds * 1e3 / passes;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
}
BENCHMARK(BM_ReportsScopePresence)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
