// Every domain's break-even over 100,000 tagged entries in nine domains and 20 started
// investments, against raw prepared reads of the same tagged rows.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/finance/expansion_planner_service.h"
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

constexpr int kPlannerBenchEntries = 100'000;

// Members are built in this order and destroyed in reverse: the folder must exist before the
// database opens in it, and the database closes before the folder is removed.
struct PlannerLedger {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
    QTimeZone zone{"Europe/Berlin"};

    PlannerLedger() {
        static const char* domains[] = {"plants", "bees", "poultry", "goat",          "sheep",
                                        "pig",    "cow",  "rabbit",  "otherLivestock"};
        const std::int64_t first = QDateTime(QDate(2016, 1, 1), QTime(12, 0), zone).toSecsSinceEpoch();
        // Ten years of 365 days, 315,360,000 seconds; the 64-bit start keeps the later product
        // with i from overflowing an int.
        const std::int64_t span = std::int64_t{10} * 365 * 86'400;
        // One transaction for all rows: without it each insert would commit by itself and the
        // set-up would dominate the run.
        db.transaction([&] {
            auto connection = db.connection();
            BulkInsert insert(
                connection->handle(),
                "INSERT INTO finance_entries (id, entry_type, amount, currency_code, occurred_at, "
                "category, domain_tag, created_at, updated_at) VALUES (?, ?, ?, 'USD', ?, 'feed', ?, "
                "?, ?)");
            for (int i = 0; i < kPlannerBenchEntries; ++i) {
                // Multiplying before dividing spreads the entries evenly, about 3,153.6 seconds
                // apart: entry 1 falls 3,153 seconds after the first.
                const std::int64_t at = first + span * i / kPlannerBenchEntries;
                // Amounts cycle from 1.00 to 10.99, so i = 250 gives 3.5; 17 significant digits
                // are enough to read the same double back.
                insert.text(1, QByteArray("e") + QByteArray::number(i))
                    .text(2, i % 3 == 0 ? "expense" : "sale")
                    .text(3, QByteArray::number(1.0 + (i % 1000) / 100.0, 'g', 17))
                    .integer(4, at)
                    .text(5, domains[i % 9])
                    .integer(6, at)
                    .integer(7, at);
                insert.run();
            }
            BulkInsert scenario(
                connection->handle(),
                "INSERT INTO expansion_scenarios (id, name, domain_hint, one_time_cost, "
                "annual_household_savings, currency_code, started_at, savings_revised_at, "
                "savings_accrued_before_revision, created_at, updated_at) VALUES (?, 'S', ?, 500, "
                "120, 'USD', ?, ?, 0, ?, ?)");
            for (int i = 0; i < 20; ++i) {
                // Starts lie 182.5 days apart. With 20 rows over nine domains, the first two
                // domains get three scenarios and the others two.
                const std::int64_t at = first + span * i / 20;
                scenario.text(1, QByteArray("s") + QByteArray::number(i))
                    .text(2, domains[i % 9])
                    .integer(3, at)
                    .integer(4, at)
                    .integer(5, at)
                    .integer(6, at);
                scenario.run();
            }
        });
    }
};

double plannerRawReadSeconds(GardenDatabase& db) {
    const auto start = std::chrono::steady_clock::now();
    double sink = 0;
    auto connection = db.connection();
    {
        // Held from prepare to finalize, so other users of this connection that take the same
        // mutex wait until the statement is done.
        std::lock_guard lock(connection->mutex());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            connection->handle(),
            "SELECT entry_type, amount, currency_code, occurred_at, domain_tag FROM finance_entries "
            "WHERE domain_tag IS NOT NULL ORDER BY occurred_at, created_at, id",
            -1, &stmt, nullptr);
        // Each selected column is fetched and added to the sink, so the floor pays for reading the
        // values and not just for stepping over rows.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            sink += sqlite3_column_double(stmt, 1) + double(sqlite3_column_int64(stmt, 3));
            sink +=
                sqlite3_column_bytes(stmt, 0) + sqlite3_column_bytes(stmt, 2) + sqlite3_column_bytes(stmt, 4);
        }
        sqlite3_finalize(stmt);
    }
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The ledger and the planner are built once, outside the loop, so filling the tables is in neither
// figure.
void BM_AllDomainBreakevens(benchmark::State& state) {
    PlannerLedger ledger;
    ExpansionPlannerService planner(ledger.db, ledger.zone, QStringLiteral("USD"));
    double passSeconds = 0, floorSeconds = 0;
    int passes = 0;
    // The framework's own time covers the floor's read as well, since nothing is paused; the two
    // counters come from separate clocks and tell them apart.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto all = planner.allDomainBreakevens();
        benchmark::DoNotOptimize(all.size());
        passSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        floorSeconds += plannerRawReadSeconds(ledger.db);
        ++passes;
    }
    state.counters["ms_per_pass"] = passSeconds * 1e3 / passes;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
}
BENCHMARK(BM_AllDomainBreakevens)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
