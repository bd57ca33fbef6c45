// Weather samples at 1,000,000 rows: the property's samples (all, and since a week ago) and the
// gap backfill's newest-Ambient lookup, each against raw prepared statements reading the same rows.
// The newest 100,000 samples are the forecast service's (a station silent for weeks), so the
// lookup cannot find its row by walking the newest samples.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/weather/weather_backfill_service.h"
#include "data/tables/weather_samples_table.h"
#include "synthetic/bulk_insert.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

// Row i lies i minutes before kWeatherSamplesNow, so the rows reach back 999,999 minutes, about
// 694 days.
constexpr int kSamples = 1'000'000;
constexpr int kFallbackTail = 100'000;
constexpr std::int64_t kWeatherSamplesNow = 1'781'000'000;
constexpr std::int64_t kStep = 60; // one sample a minute, newest first
constexpr std::int64_t kWeek = 7 * 86'400;

// The filled database file. db is built from a path inside dir, so dir must stay declared first;
// members are destroyed in reverse, which ends db before its directory is removed.
struct SampleFile {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};

    SampleFile() {
        db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('p', 'Bench')"));
        db.execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'p', 'Home')"));
        db.execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name) VALUES ('cabin', 'p', 'Cabin')"));
        auto connection = db.connection();
        // The raw handle is used directly from here on, so the connection's mutex is held until
        // the constructor ends.
        std::lock_guard lock(connection->mutex());
        sqlite3* handle = connection->handle();
        // One transaction around the million inserts; otherwise SQLite would commit after every
        // row.
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        {
            // The inner block destroys the BulkInsert before COMMIT runs.
            BulkInsert insert(handle,
                              "INSERT INTO weather_samples (id, property_id, sampled_at, temp_f, humidity, "
                              "source) VALUES (?, ?, ?, ?, ?, ?)");
            for (int i = 0; i < kSamples; ++i) {
                insert.text(1, "s" + QByteArray::number(i));
                // The test for 20 comes before the one for 7, so row 140 has no property rather
                // than "cabin". That leaves 50,000 rows without a property, 135,715 for cabin and
                // 814,285 for home; a query for home or NULL matches 864,285.
                if (i % 20 == 0)
                    insert.null(2); // legacy rows
                else
                    insert.text(2, i % 7 == 0 ? QByteArrayLiteral("cabin") : QByteArrayLiteral("home"));
                // kStep is 64-bit, so the product and the time are computed in 64 bits. Row 10,080
                // falls exactly on the week's limit, 604,800 seconds back.
                insert.integer(3, kWeatherSamplesNow - i * kStep).integer(4, 40 + i % 50).integer(5, i % 100);
                // Past the tail, every third row is still openMeteo. Row 100,000 is the newest
                // ambientWeather one, as 100,000 % 3 is 1; it is also a row without a property, as
                // 100,000 % 20 is 0.
                insert.text(6, i < kFallbackTail || i % 3 == 0 ? QByteArrayLiteral("openMeteo")
                                                               : QByteArrayLiteral("ambientWeather"));
                insert.run();
            }
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        // Gathers the statistics SQLite's planner uses to choose among indexes, so it has to
        // follow the inserts.
        sqlite3_exec(handle, "ANALYZE", nullptr, nullptr, nullptr);
    }
};

SampleFile& samples() {
    // Built on the first call and shared by the benchmarks below, which call this before their
    // timed loops so that the fill is not measured. They only read, so the row counts stay the
    // same.
    static SampleFile f;
    return f;
}

// Steps a raw prepared statement over its rows, reading every column; returns the row count.
int weatherSamplesRawRows(GardenDatabase& db, const char* sql,
                          std::optional<std::int64_t> since = std::nullopt) {
    auto connection = db.connection();
    std::lock_guard lock(connection->mutex());
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
    // SQLITE_STATIC makes SQLite keep the pointer without copying; a string literal outlives the
    // statement.
    sqlite3_bind_text(stmt, 1, "home", -1, SQLITE_STATIC);
    // Pass since only with SQL that has a second placeholder.
    if (since)
        sqlite3_bind_int64(stmt, 2, *since);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // Text is fetched as text and everything else as a double, a NULL giving 0.0;
            // DoNotOptimize keeps the compiler from dropping the reads.
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
        }
    }
    sqlite3_finalize(stmt);
    return rows;
}

// Ends in a space because each benchmark appends its WHERE clause directly.
constexpr const char* kColumns =
    "SELECT id, property_id, sampled_at, temp_f, humidity, wind_mph, wind_gust_mph, "
    "precip_today_in, precip_past24h_in, pressure_in, source, raw_payload_json "
    "FROM weather_samples ";

// Times service and floor one after the other in each iteration and sums their seconds apart. Both
// return a row count, so the ratio compares reads of equal size.
template <class Service, class Floor> void compare(benchmark::State& state, Service service, Floor floor) {
    double serviceSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const auto rows = service();
        serviceSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        const int floorRows = floor();
        floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (rows != floorRows)
            state.SkipWithError("the service and the floor read different rows");
    }
    const double n = static_cast<double>(state.iterations());
    // Mean milliseconds per iteration: 0.6 s over 3 iterations gives 200. The ratio needs no
    // division by n, since both sums cover the same iterations.
    state.counters["service_ms"] = serviceSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = serviceSeconds / floorSeconds;
}

void BM_ActiveWeatherSamples(benchmark::State& state) {
    auto& f = samples();
    const std::string sql =
        std::string(kColumns) + "WHERE (property_id = ? OR property_id IS NULL) ORDER BY sampled_at DESC";
    compare(
        state,
        [&] {
            return static_cast<int>(WeatherSampleRepository(f.db).forProperty(QStringLiteral("home")).size());
        },
        [&] { return weatherSamplesRawRows(f.db, sql.c_str()); });
}
BENCHMARK(BM_ActiveWeatherSamples)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActiveWeatherSamplesSinceAWeek(benchmark::State& state) {
    auto& f = samples();
    const std::string sql =
        std::string(kColumns) +
        "WHERE (property_id = ? OR property_id IS NULL) AND sampled_at >= ? ORDER BY sampled_at DESC";
    // The same instant the raw statement is given as seconds; its >= keeps a row lying exactly on
    // the limit.
    const QDateTime since = QDateTime::fromSecsSinceEpoch(kWeatherSamplesNow - kWeek);
    compare(
        state,
        [&] {
            return static_cast<int>(
                WeatherSampleRepository(f.db).forProperty(QStringLiteral("home"), since).size());
        },
        [&] { return weatherSamplesRawRows(f.db, sql.c_str(), kWeatherSamplesNow - kWeek); });
}
BENCHMARK(BM_ActiveWeatherSamplesSinceAWeek)->Unit(benchmark::kMillisecond)->Iterations(20);

// Target: one row read, well under 5 ms.
void BM_NewestAmbientSampleLookup(benchmark::State& state) {
    auto& f = samples();
    const std::string sql = std::string(kColumns) +
                            "WHERE (property_id = ? OR property_id IS NULL) AND source = 'ambientWeather' "
                            "ORDER BY sampled_at DESC LIMIT 1";
    WeatherBackfillService service(f.db);
    // Each side yields 1 when a row is found, so the check in compare shows that both found one,
    // not that they found the same one.
    compare(
        state, [&] { return service.newestAmbientSampleTime(QStringLiteral("home")) ? 1 : 0; },
        [&] { return weatherSamplesRawRows(f.db, sql.c_str()); });
}
BENCHMARK(BM_NewestAmbientSampleLookup)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
