// Upgrading a file of version 94 that holds many rated plantings: the whole history, the backfills
// and the open-time repairs, against the floor of writing the same year ratings with one raw
// prepared statement in one transaction.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "support/older_schema_fixture.h"
#include "synthetic/bulk_insert.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kRatedPlantings = 5000;
// Start of the first planting in epoch seconds. Each later planting starts an hour after the one
// before, so the 5,000 cover about 208 days.
constexpr std::int64_t kUpgradeStart = 1'600'000'000;
constexpr int kFromVersion = 94;

// SQLITE_OPEN_CREATE is left out, so a missing file is an error here and not a new, empty
// database.
sqlite3* openRaw(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("cannot open the template");
    return db;
}

// Throws with SQLite's own message, so a failed statement ends the run before a half-filled file
// can be timed.
void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The file a version-94 installation left, written once and copied for every run.
class RatedGarden {
public:
    // Writes the old schema first and then fills it through a raw handle. Opening the template
    // with GardenDatabase would upgrade it, and the copies would have nothing left to upgrade.
    RatedGarden() {
        test::OlderSchemaFixture::write(path(), kFromVersion);
        sqlite3* db = openRaw(path());
        exec(db, "BEGIN");
        exec(db, "INSERT INTO crops (id, name) VALUES ('C', 'Tomato')");
        exec(db, "INSERT INTO varieties (id, crop_id, name) VALUES ('V', 'C', 'Roma')");
        {
            // The inner block ends the BulkInsert before the commit and the close, because
            // sqlite3_close refuses a connection that still has an open statement.
            BulkInsert planting(
                db, "INSERT INTO plantings (id, variety_id, started_method, started_date, "
                    "archived_at, performance_rating, status) VALUES (?, 'V', 'transplant', ?, ?, ?, ?)");
            static const char* const kRatings[] = {"struggled", "poor", "ok", "good", "thrived"};
            // Every third planting is archived 400 days after its start, while the rating cycles
            // through five values. As 3 and 5 share no factor, each rating occurs with both
            // states. Planting p6 starts six hours in, is archived and rated poor. Active rows
            // bind null explicitly, since SQLite keeps earlier bindings across a reset.
            for (int i = 0; i < kRatedPlantings; ++i) {
                planting.text(1, "p" + QByteArray::number(i)).integer(2, kUpgradeStart + i * 3600);
                if (i % 3 == 0)
                    planting.integer(3, kUpgradeStart + i * 3600 + 400 * 86400).text(5, "archived");
                else
                    planting.null(3).text(5, "active");
                planting.text(4, kRatings[i % 5]).run();
            }
        }
        exec(db, "COMMIT");
        // Closed here so that the template is a finished file with no open connection when it is
        // copied.
        sqlite3_close(db);
    }
    QString path() const { return m_dir.filePath(QStringLiteral("template.sqlite")); }

private:
    QTemporaryDir m_dir;
};

// The same year ratings written straight through one prepared statement.
double upgradeFloorSeconds(const QString& path) {
    // Expects a file that has already been upgraded and closed, because the ratings table has to
    // exist. The rows in it are deleted before the clock starts, so only the inserts and their
    // transaction are measured.
    sqlite3* db = openRaw(path);
    exec(db, "DELETE FROM planting_year_ratings");
    const auto start = std::chrono::steady_clock::now();
    exec(db, "BEGIN");
    {
        BulkInsert rating(
            db, "INSERT INTO planting_year_ratings (id, planting_id, year, rating) VALUES (?, ?, ?, ?)");
        // One rating per planting, with years from 2020 to 2024: planting p7 gets 2022.
        for (int i = 0; i < kRatedPlantings; ++i)
            rating.text(1, "r" + QByteArray::number(i))
                .text(2, "p" + QByteArray::number(i))
                .integer(3, 2020 + i % 5)
                .text(4, "good")
                .run();
    }
    exec(db, "COMMIT");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(db);
    return seconds;
}

void BM_UpgradeFrom94WithRatedPlantings(benchmark::State& state) {
    // Static, so the template is built on the first call, before the loop, and reused if the
    // function is called again.
    static RatedGarden garden;
    double upgradeSeconds = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("garden.sqlite"));
        QFile::copy(garden.path(), path);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            // The measured span runs from opening the copy, through one query, to the close.
            // Closing also leaves the file free for the raw connection that the floor opens next.
            GardenDatabase db(path);
            db.select(QStringLiteral("SELECT 1"));
            db.close();
        }
        upgradeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The floor runs with the benchmark's timer paused, so the reported time is the upgrade
        // alone and the floor shows up only in the counters.
        state.PauseTiming();
        floor += upgradeFloorSeconds(path);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["upgrade_ms"] = upgradeSeconds * 1e3 / runs;
    state.counters["floor_ms"] = floor * 1e3 / runs;
    // A floor of zero gives a ratio of 0 and avoids a division by zero. An upgrade of 900 ms
    // against a floor of 30 ms gives 30.
    state.counters["upgrade_to_floor_ratio"] = floor > 0 ? upgradeSeconds / floor : 0;
    state.counters["rated_plantings"] = kRatedPlantings;
}
BENCHMARK(BM_UpgradeFrom94WithRatedPlantings)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
