// 10,000 treatments of 40 types on 500 targets (hives, birds, flocks, animals) among 20,000
// reminders: one run of the treatment reminders, against raw prepared reads of the rows it reads.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/reminders/treatment_reminder_service.h"
#include "platform/clock.h"
#include "synthetic/bulk_insert.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

// Member order matters: the database path comes from dir, so dir must be built first. Destruction
// runs the other way, so the database goes before its folder is removed.
struct TreatedGarden {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};

    // Fills the tables through the raw SQLite handle while holding the connection's mutex. Parents
    // go in before the rows that name them: the profile, then the property, then hives and
    // animals, with the treatment types ahead of the treatments.
    TreatedGarden() {
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3* h = connection->handle();
        // Without an explicit transaction SQLite would commit every insert by itself, which would
        // make seeding more than 30,000 rows very slow.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        const std::int64_t base = QDateTime(QDate(2025, 1, 1), QTime(9, 0)).toSecsSinceEpoch();
        sqlite3_exec(
            h,
            "INSERT INTO user_profile (id, notification_default_time, units) VALUES ('me', '08:00', "
            "'imperial'); INSERT INTO properties (id, user_profile_id, name) VALUES ('farm', 'me', 'farm');"
            "INSERT INTO flocks (id, name, property_id) VALUES ('f', 'Layers', 'farm')",
            nullptr, nullptr, nullptr);
        BulkInsert types(h, "INSERT INTO treatment_types (id, name, target_kind, default_application_count, "
                            "default_interval_days, source) VALUES (?, ?, 'hive', 3, 7, 'preset')");
        for (int i = 0; i < 40; ++i)
            types.text(1, QByteArray("t") + QByteArray::number(i))
                .text(2, QByteArray("Type ") + QByteArray::number(i))
                .run();
        BulkInsert hives(
            h, "INSERT INTO hives (id, name, hive_type, property_id, established_date, status) VALUES "
               "(?, ?, 'langstroth', 'farm', ?, 'active')");
        BulkInsert animals(
            h, "INSERT INTO livestock (id, kind, property_id, name, acquired_date) VALUES (?, 'goat', "
               "'farm', ?, ?)");
        // Hives h0 to h249 and animals a0 to a249 make up the 500 targets. The treatments below
        // rebuild these ids from their own counter, so the two loops must keep the same prefixes
        // and the same 250 split.
        for (int i = 0; i < 250; ++i) {
            hives.text(1, QByteArray("h") + QByteArray::number(i))
                .text(2, QByteArray("Hive ") + QByteArray::number(i))
                .integer(3, base)
                .run();
            animals.text(1, QByteArray("a") + QByteArray::number(i))
                .text(2, QByteArray("Goat ") + QByteArray::number(i))
                .integer(3, base)
                .run();
        }
        BulkInsert treatments(
            h, "INSERT INTO treatments (id, target_type, target_id, treatment_type_id, applied_at) "
               "VALUES (?, ?, ?, ?, ?)");
        // Each block of 500 treats every target once, with one type, three days after the block
        // before. Treatment 1,250 is in block 2 with target 250, so it goes to animal a0 with type
        // t2, six days after base. With 20 blocks, each target ends up with 20 treatments of
        // different types.
        for (int i = 0; i < 10'000; ++i) {
            const int target = i % 500;
            treatments.text(1, QByteArray("x") + QByteArray::number(i))
                .text(2, target < 250 ? "hive" : "livestock")
                .text(3,
                      (target < 250 ? QByteArray("h") : QByteArray("a")) + QByteArray::number(target % 250))
                .text(4, QByteArray("t") + QByteArray::number((i / 500) % 40))
                .integer(5, base + std::int64_t(i / 500) * 86400 * 3)
                .run();
        }
        BulkInsert reminders(
            h, "INSERT INTO reminders (id, title, scheduled_for, status, notes) VALUES (?, 'Old', ?, "
               "'completed', ?)");
        // Odd rows carry a note that starts with the treatment marker and even rows a different
        // one. Half of the 20,000 therefore match the prefix filter in the raw read, and the other
        // half are rows the query has to pass over.
        for (int i = 0; i < 20'000; ++i)
            reminders.text(1, QByteArray("r") + QByteArray::number(i))
                .integer(2, base)
                .text(3, i % 2 ? QByteArray("[treatment-reapply-old-") + QByteArray::number(i) + "]"
                               : QByteArray("[other-") + QByteArray::number(i) + "]")
                .run();
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// Uses the steady clock, so a change of the system time during a run cannot distort the result.
template <class F> double treatmentSeconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Preparing, stepping and finalizing all fall within the measured time, as does taking the lock.
// The lock is declared after the connection, so it is released first.
double treatmentRawRead(GardenDatabase& db, const char* sql) {
    return treatmentSeconds([&] {
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
        // Asking for the size of every column makes SQLite produce each value, and numbers are
        // turned into text for it. The sum goes to DoNotOptimize so the compiler cannot drop the
        // loop.
        double sink = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sink += sqlite3_column_bytes(stmt, c);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sink);
    });
}

void BM_TreatmentRemindersRun(benchmark::State& state) {
    TreatedGarden garden;
    // The clock is set before the first run, so that run and the timed ones work from the same
    // date. With a later date, the timed runs could find new reminders to write.
    ScopedClock clock(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    // The first run writes the open reminders; the timed runs find them and write nothing more.
    TreatmentReminderService(garden.db).scheduleUpcoming();
    // The benchmark's own time covers both the service and the raw reads, so the two are added up
    // separately and reported as counters.
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        pass += treatmentSeconds(
            [&] { benchmark::DoNotOptimize(TreatmentReminderService(garden.db).scheduleUpcoming()); });
        // The floor is measured in the same iteration, after the service, against the same tables.
        // The last query's literal has 11 characters, which is why substr takes 11; changing the
        // marker means changing both.
        floor +=
            treatmentRawRead(garden.db, "SELECT * FROM treatment_types") +
            treatmentRawRead(garden.db, "SELECT * FROM treatments ORDER BY applied_at") +
            treatmentRawRead(garden.db, "SELECT * FROM hives") +
            treatmentRawRead(garden.db, "SELECT * FROM livestock") +
            treatmentRawRead(garden.db, "SELECT * FROM reminders WHERE substr(notes, 1, 11) = '[treatment-'");
        ++passes;
    }
    // Totals are in seconds, so 0.25 s over 5 passes is reported as 50 ms per pass.
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
}
BENCHMARK(BM_TreatmentRemindersRun)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
