// Moving the homestead at scale: 10,000 plantings, 500 plots, 200 hives and 50,000 weather samples
// over two places, against raw prepared statements making the same main changes on a copy.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/locations/relocation_service.h"
#include "synthetic/bulk_insert.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

// These totals cover both places. Rows are split by odd and even index, so 'home' holds half of
// each: 5,000 plantings, 250 plots, 100 hives and 25,000 samples.
constexpr int kMovePlantings = 10'000;
constexpr int kMovePlots = 500;
constexpr int kMoveHives = 200;
constexpr int kMoveSamples = 50'000;
// A fixed moment in epoch seconds, so the garden's dates are the same in every run; the floor
// stamps its changes with it as well.
constexpr std::int64_t kMoveNow = 1'781'000'000;

// The garden once, copied for each pass: the move changes what it moves.
QString relocationTemplate(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("template.sqlite"));
    GardenDatabase db(path);
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('me')"));
        db.execute(
            QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status, latitude, longitude) "
                           "VALUES ('home', 'me', 'Home', 'active', 40, -75), "
                           "('other', 'me', 'Other', 'active', 41, -74)"));
        db.execute(QStringLiteral("INSERT INTO crops (id, name) VALUES ('c', 'Kale')"));
        db.execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('v', 'c', 'Red')"));
        db.execute(
            QStringLiteral("INSERT INTO apiaries (id, name, property_id) VALUES ('yard', 'Yard', 'home')"));
        // Kept for the whole block because `h` is a bare pointer taken from it, and all four bulk
        // inserts work through `h`.
        auto connection = db.connection();
        sqlite3* h = connection->handle();
        BulkInsert plots(h, "INSERT INTO zones (id, property_id, name) VALUES (?, ?, ?)");
        for (int z = 0; z < kMovePlots; ++z)
            plots.text(1, "z" + QByteArray::number(z))
                .text(2, z % 2 ? "other" : "home")
                .text(3, "Bed " + QByteArray::number(z))
                .run();
        BulkInsert plantings(h,
                             "INSERT INTO plantings (id, variety_id, property_id, zone_id, started_method, "
                             "started_date, status) VALUES (?, 'v', ?, ?, 'directSow', ?, 'active')");
        for (int p = 0; p < kMovePlantings; ++p) {
            // The place is worked out from the plot's number, not the planting's, so a planting
            // always belongs to the same place as its plot. Planting 1501 falls in plot z1, which
            // is odd and so in 'other'. Each plot gets 20 plantings.
            const int zone = p % kMovePlots;
            plantings.text(1, "p" + QByteArray::number(p))
                .text(2, zone % 2 ? "other" : "home")
                .text(3, "z" + QByteArray::number(zone))
                .integer(4, kMoveNow - p * 600)
                .run();
        }
        BulkInsert hives(h, "INSERT INTO hives (id, name, property_id, apiary_id, established_date, status) "
                            "VALUES (?, ?, ?, ?, ?, 'active')");
        for (int i = 0; i < kMoveHives; ++i) {
            hives.text(1, "h" + QByteArray::number(i)).text(2, "Hive " + QByteArray::number(i));
            // The only apiary belongs to 'home', so hives in the other place are given none.
            if (i % 2)
                hives.text(3, "other").null(4);
            else
                hives.text(3, "home").text(4, "yard");
            hives.integer(5, kMoveNow - 400 * 86'400).run();
        }
        // Samples step back 900 seconds at a time and alternate between the places, so each place
        // has one every half hour. The floor's statements never touch this table; it gives the
        // file its bulk.
        BulkInsert samples(
            h, "INSERT INTO weather_samples (id, property_id, sampled_at, temp_f) VALUES (?, ?, ?, ?)");
        for (int s = 0; s < kMoveSamples; ++s)
            samples.text(1, "w" + QByteArray::number(s))
                .text(2, s % 2 ? "other" : "home")
                .integer(3, kMoveNow - s * 900)
                .integer(4, 50 + s % 30)
                .run();
    });
    // Stored in the template so that every copy starts with 'home' as the active place, the one
    // the floor also moves away from.
    ActivePropertyRepository(db).store(QStringLiteral("home"));
    // Closed before the path is handed back, because the caller copies this one file and would
    // miss anything still held in a journal beside it.
    db.close();
    return path;
}

// What the move does first, by the shortest means: one transaction of prepared statements.
void rawRelocation(GardenDatabase& db) {
    auto connection = db.connection();
    // Held from BEGIN to COMMIT, so no other user of the connection that takes this lock can slip
    // a statement into the transaction. The connection is declared first and so outlives the lock
    // on its mutex.
    std::lock_guard lock(connection->mutex());
    sqlite3* h = connection->handle();
    // One step is enough, since none of these statements returns rows. The time is bound to the
    // first parameter each time; BEGIN and COMMIT have none, so the bind changes nothing for them.
    auto run = [h](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, kMoveNow);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    };
    run("BEGIN");
    // The new place goes in first, so the updates that follow point at a row that exists.
    run("INSERT INTO properties (id, user_profile_id, name, status, created_at, updated_at) "
        "VALUES ('new', 'me', 'New', 'active', ?1, ?1)");
    run("UPDATE apiaries SET property_id = 'new', updated_at = ?1 WHERE property_id = 'home'");
    // Plots stay behind with the old place, so a hive that moves can't keep its link to one.
    run("UPDATE hives SET property_id = 'new', zone_id = NULL, updated_at = ?1 WHERE property_id = 'home'");
    run("UPDATE properties SET status = 'archived', archived_at = ?1, updated_at = ?1 WHERE id = 'home'");
    // Reaches the 5,000 plantings at 'home'; those in 'other' stay active.
    run("UPDATE plantings SET status = 'archived', archived_at = ?1, archived_reason = "
        "'leftAtPriorLocation', "
        "updated_at = ?1 WHERE property_id = 'home' AND status = 'active'");
    // The test on ?1 is always true and only gives the statement the parameter that `run` binds.
    // The template writes no forecasts or alerts, so both deletes find nothing to remove.
    run("DELETE FROM forecasts WHERE property_id = 'home' AND ?1 > 0");
    run("DELETE FROM weather_alerts WHERE property_id = 'home' AND ?1 > 0");
    run("COMMIT");
}

void BM_RelocationMove(benchmark::State& state) {
    QTemporaryDir dir;
    const QString source = relocationTemplate(dir);
    double passSeconds = 0, floorSeconds = 0;
    int passes = 0;
    for (auto _ : state) {
        // Copying and opening the files is left out of the library's own timing; the two counters
        // have clocks of their own, started later.
        state.PauseTiming();
        // The pass number keeps the names apart, which matters because QFile::copy refuses to
        // overwrite an existing file.
        const QString moved = dir.filePath(QStringLiteral("moved%1.sqlite").arg(passes));
        const QString raw = dir.filePath(QStringLiteral("raw%1.sqlite").arg(passes));
        QFile::copy(source, moved);
        QFile::copy(source, raw);
        auto db = std::make_unique<GardenDatabase>(moved);
        auto floorDb = std::make_unique<GardenDatabase>(raw);
        // A trivial query on each copy, so that whatever the first use of a file costs is paid
        // before either clock starts.
        db->select(QStringLiteral("SELECT 1"));
        floorDb->select(QStringLiteral("SELECT 1"));
        RelocationRequest request;
        request.location = {.displayName = QStringLiteral("Portland"), .latitude = 45.5, .longitude = -122.7};
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        // The callback answers at once with a fixed id, so it adds next to nothing to the time.
        // Building the service is inside the measure.
        const RelocationResult result = RelocationService(*db, [](GardenDatabase&) {
                                            return std::optional<QString>(QStringLiteral("rp"));
                                        }).execute(request);
        passSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A move that didn't happen would look very fast, so the benchmark stops here, before any
        // counter is set or divided by a pass count of zero.
        if (!result.moved) {
            state.SkipWithError("the move did not happen");
            return;
        }
        // The floor runs on its own untouched copy, so it finds the same rows to change as the
        // service did.
        start = std::chrono::steady_clock::now();
        rawRelocation(*floorDb);
        floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++passes;
    }
    state.counters["ms_per_pass"] = passSeconds * 1e3 / passes;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
    // A ratio of the totals, not a mean of each pass's ratio: 90 ms against 30 ms over all passes
    // gives 3.
    state.counters["ratio"] = floorSeconds > 0 ? passSeconds / floorSeconds : 0;
}
// Each pass leaves two copies in the temporary folder until the benchmark ends, so three passes
// need room for six besides the template.
BENCHMARK(BM_RelocationMove)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
