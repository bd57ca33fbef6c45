// Hydroponic and mushroom reminders at scale: 500 plantings of each with 20,000 logs between
// them; a first run (every reminder made) and a second (nothing new), against raw prepared reads
// of the same rows and, for the first, raw inserts of the same reminders in one transaction.
#include "bulk_insert.h"
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/reminders/hydro_reminder_service.h"
#include "data/services/reminders/mushroom_reminder_service.h"
#include "platform/clock.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <mutex>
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

    // The floor of a first run and of a second: the same rows read, then the reminders the runs
    // wrote (taken out first, outside the timing) written back.
    struct Floor {
        double readSeconds = 0;
        double firstSeconds = 0;
    };
    Floor rawSeconds() {
        struct Written {
            QByteArray id, target, property, title, body, notes;
            std::int64_t scheduledFor, stamp;
        };
        std::vector<Written> written;
        for (const ResultRow& r : db->select(
                 QStringLiteral("SELECT id, target_id, property_id, title, body, notes, scheduled_for, "
                                "created_at FROM reminders ORDER BY rowid"))) {
            const auto text = [&](const char* c) { return r.text(QString::fromLatin1(c)).toUtf8(); };
            written.push_back({text("id"), text("target_id"), text("property_id"), text("title"),
                               text("body"), text("notes"), r.integer(QStringLiteral("scheduled_for")),
                               r.integer(QStringLiteral("created_at"))});
        }
        db->execute(QStringLiteral("DELETE FROM reminders"));
        auto connection = db->connection();
        std::lock_guard lock(connection->mutex());
        sqlite3* h = connection->handle();
        std::int64_t sink = 0;
        const auto begin = std::chrono::steady_clock::now();
        for (const char* sql :
             {"SELECT * FROM plantings WHERE hydro_system IS NOT NULL AND archived_at IS NULL AND status = "
              "'active'",
              "SELECT * FROM hydro_solution_logs",
              "SELECT * FROM plantings WHERE mushroom_method IS NOT NULL AND archived_at IS NULL AND status "
              "= "
              "'active'",
              "SELECT * FROM mushroom_flushes", "SELECT notes, status FROM reminders"}) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr);
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < columns; ++c)
                    sink += sqlite3_column_bytes(stmt, c);
            sqlite3_finalize(stmt);
        }
        benchmark::DoNotOptimize(sink);
        Floor floor;
        floor.readSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO reminders (id, target_type, target_id, property_id, title, body, "
                           "scheduled_for, notes, created_at, updated_at) VALUES (?, 'planting', ?, ?, ?, ?, "
                           "?, ?, ?, ?)",
                           -1, &insert, nullptr);
        for (const Written& w : written) {
            int at = 1;
            for (const QByteArray* text : {&w.id, &w.target, &w.property, &w.title, &w.body})
                sqlite3_bind_text(insert, at++, text->constData(), int(text->size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 6, w.scheduledFor);
            sqlite3_bind_text(insert, 7, w.notes.constData(), int(w.notes.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 8, w.stamp);
            sqlite3_bind_int64(insert, 9, w.stamp);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        floor.firstSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        return floor;
    }
};

double soillessRun(GardenDatabase& db, int& made) {
    const auto start = std::chrono::steady_clock::now();
    made = HydroReminderService(db).scheduleUpcoming() + MushroomReminderService(db).scheduleUpcoming();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_HydroAndMushroomReminders(benchmark::State& state) {
    ScopedClock clock(kSoillessNow);
    double firstSeconds = 0, againSeconds = 0, firstFloorSeconds = 0, againFloorSeconds = 0;
    int passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SoillessGarden garden;
        state.ResumeTiming();
        int made = 0, again = 0;
        firstSeconds += soillessRun(*garden.db, made);
        againSeconds += soillessRun(*garden.db, again);
        if (made == 0 || again != 0) {
            state.SkipWithError("the first run made nothing, or the second made some again");
            return;
        }
        state.counters["created"] = made;
        const SoillessGarden::Floor floor = garden.rawSeconds();
        firstFloorSeconds += floor.firstSeconds;
        againFloorSeconds += floor.readSeconds;
        ++passes;
    }
    // Goal: each run under 50 ms and within 2x of its floor.
    state.counters["first_run_ms"] = firstSeconds * 1e3 / passes;
    state.counters["second_run_ms"] = againSeconds * 1e3 / passes;
    state.counters["first_floor_ms"] = firstFloorSeconds * 1e3 / passes;
    state.counters["second_floor_ms"] = againFloorSeconds * 1e3 / passes;
    state.counters["first_run_ratio"] = firstFloorSeconds > 0 ? firstSeconds / firstFloorSeconds : 0;
    state.counters["second_run_ratio"] = againFloorSeconds > 0 ? againSeconds / againFloorSeconds : 0;
}
BENCHMARK(BM_HydroAndMushroomReminders)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
