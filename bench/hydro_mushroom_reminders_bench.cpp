// Hydroponic and mushroom reminders at scale: 500 plantings of each with 20,000 logs between
// them; a first run (every reminder made) and a second (nothing new), against raw prepared reads
// of the same rows and, for the first, raw inserts of the same reminders, each in one transaction.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/reminders/hydro_reminder_service.h"
#include "data/services/reminders/mushroom_reminder_service.h"
#include "platform/clock.h"
#include "reminder_run_floor.h"
#include "synthetic/bulk_insert.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kSoillessPlantings = 500;
constexpr int kSoillessLogs = 10'000; // of each kind
const QDateTime kSoillessNow(QDate(2026, 5, 1), QTime(10, 0));

struct SoillessGarden {
    QTemporaryDir dir;
    std::unique_ptr<GardenDatabase> db;

    SoillessGarden() {
        db = std::make_unique<GardenDatabase>(dir.filePath(QStringLiteral("garden.sqlite")));
        db->transaction([&] {
            db->execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('me')"));
            db->execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status) "
                                       "VALUES ('home', 'me', 'Home', 'active')"));
            db->execute(
                QStringLiteral("INSERT INTO crops (id, name) VALUES ('c', 'Lettuce'), ('m', 'Oyster')"));
            db->execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('v', 'c', "
                                       "'Buttercrunch'), ('mv', 'm', 'Blue')"));
            auto connection = db->connection();
            sqlite3* h = connection->handle();
            const std::int64_t start = QDateTime(QDate(2026, 2, 1), QTime(12, 0)).toSecsSinceEpoch();
            BulkInsert hydro(
                h, "INSERT INTO plantings (id, variety_id, property_id, started_method, started_date, "
                   "status, hydro_system) VALUES (?, 'v', 'home', 'transplant', ?, 'active', 'nft')");
            BulkInsert mushroom(h, "INSERT INTO plantings (id, variety_id, property_id, started_method, "
                                   "started_date, status, mushroom_method, inoculated_date) VALUES (?, 'mv', "
                                   "'home', 'directSow', ?, 'active', 'blockBucket', ?)");
            for (int p = 0; p < kSoillessPlantings; ++p) {
                hydro.text(1, "h" + QByteArray::number(p)).integer(2, start).run();
                mushroom.text(1, "m" + QByteArray::number(p)).integer(2, start).integer(3, start).run();
            }
            BulkInsert logs(
                h,
                "INSERT INTO hydro_solution_logs (id, planting_id, logged_at, action) VALUES (?, ?, ?, ?)");
            BulkInsert flushes(
                h, "INSERT INTO mushroom_flushes (id, planting_id, harvested_date) VALUES (?, ?, ?)");
            for (int l = 0; l < kSoillessLogs; ++l) {
                logs.text(1, "hl" + QByteArray::number(l))
                    .text(2, "h" + QByteArray::number(l % kSoillessPlantings))
                    .integer(3, start + l * 600)
                    .text(4, l % 5 ? "reading" : "fullChange")
                    .run();
                flushes.text(1, "mf" + QByteArray::number(l))
                    .text(2, "m" + QByteArray::number(l % kSoillessPlantings))
                    .integer(3, start + l * 600)
                    .run();
            }
        });
    }

    // The rows the two services read, by the shortest means: the user's language, the places'
    // zones, the kept plantings of each kind with their names, the solution logs and the flushes
    // (each read once: a scan is quicker than grouping them in the query), and the keys written
    // before.
    static void rawReads(RawFloor& raw) {
        raw.read("SELECT locale_code FROM user_profile LIMIT 1");
        raw.read("SELECT id, time_zone_name FROM properties WHERE time_zone_name IS NOT NULL");
        raw.read("SELECT p.id, p.property_id, p.hydro_system, p.system_started_date, p.transplanted_date, "
                 "p.started_date, v.name, c.name FROM plantings p LEFT JOIN varieties v ON v.id = "
                 "p.variety_id LEFT JOIN crops c ON c.id = v.crop_id WHERE p.hydro_system IS NOT NULL AND "
                 "p.archived_at IS NULL AND p.status = 'active' ORDER BY p.rowid");
        raw.read("SELECT planting_id, logged_at, action FROM hydro_solution_logs");
        raw.read("SELECT p.id, p.property_id, p.mushroom_method, p.mushroom_stage, p.inoculated_date, "
                 "p.started_date, v.name, c.name FROM plantings p LEFT JOIN varieties v ON v.id = "
                 "p.variety_id LEFT JOIN crops c ON c.id = v.crop_id WHERE p.mushroom_method IS NOT NULL "
                 "AND p.archived_at IS NULL AND p.status = 'active' ORDER BY p.rowid");
        raw.read("SELECT planting_id, harvested_date FROM mushroom_flushes");
        raw.read("SELECT notes, status, COALESCE(completed_at, updated_at) FROM reminders WHERE "
                 "substr(notes, 1, 6) = 'hydro:' OR substr(notes, 1, 9) = 'mushroom:'");
    }

    // The floor of a first run: the reads, then the reminders the runs wrote (taken out first,
    // outside the timing) written back, in one transaction.
    RunTime rawFirstRun() {
        const auto written = writtenReminders(*db, {QStringLiteral("hydro:"), QStringLiteral("mushroom:")});
        db->execute(QStringLiteral("DELETE FROM reminders"));
        RawFloor raw(*db);
        RunTimer run;
        raw.exec("BEGIN IMMEDIATE");
        rawReads(raw);
        raw.insert(written);
        raw.exec("COMMIT");
        const RunTime time = run.elapsed();
        benchmark::DoNotOptimize(raw.sink());
        return time;
    }
    // The floor of a second: the reads again, in one transaction.
    RunTime rawSecondRun() {
        RawFloor raw(*db);
        RunTimer run;
        raw.exec("BEGIN IMMEDIATE");
        rawReads(raw);
        raw.exec("COMMIT");
        const RunTime time = run.elapsed();
        benchmark::DoNotOptimize(raw.sink());
        return time;
    }
};

RunTime soillessRun(GardenDatabase& db, int& made) {
    RunTimer run;
    made = HydroReminderService(db).scheduleUpcoming() + MushroomReminderService(db).scheduleUpcoming();
    return run.elapsed();
}

constexpr int kSoillessSecondRuns = 5; // a pass, in turns with the floor's

// Each pass runs the services' first run on a new garden and the floor's on the same file (the
// reminders taken out again), then second runs of each in turns; the quickest of each counts.
void BM_HydroAndMushroomReminders(benchmark::State& state) {
    ScopedClock clock(kSoillessNow);
    BestTime first, again, firstFloor, againFloor;
    for (auto _ : state) {
        state.PauseTiming();
        SoillessGarden garden;
        state.ResumeTiming();
        int made = 0;
        first.add(soillessRun(*garden.db, made));
        if (made == 0) {
            state.SkipWithError("the first run made nothing");
            return;
        }
        state.counters["created"] = made;
        firstFloor.add(garden.rawFirstRun());
        for (int i = 0; i < kSoillessSecondRuns; ++i) {
            int remade = 0;
            again.add(soillessRun(*garden.db, remade));
            if (remade != 0) {
                state.SkipWithError("the second run made some again");
                return;
            }
            againFloor.add(garden.rawSecondRun());
        }
    }
    // Goal: each run under 50 ms and within 2x of its floor.
    reportRunsAgainstFloors(state, first, again, firstFloor, againFloor);
}
BENCHMARK(BM_HydroAndMushroomReminders)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
