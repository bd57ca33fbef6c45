// Disease follow-up reminders at scale: 5,000 plantings, 3,000 disease rows and 20,000 reminders;
// a first run (every watch reminder made) and a second (nothing new), against raw prepared
// statements reading the same rows and writing the same reminders on a copy.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/reminders/disease_recurrence_service.h"
#include "platform/clock.h"
#include "reminder_run_floor.h"
#include "synthetic/bulk_insert.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vd;

namespace {

constexpr int kDiseasePlantings = 5'000;
constexpr int kDiseaseRows = 3'000;
constexpr int kDiseaseReminders = 20'000;
const QDateTime kDiseaseBenchNow(QDate(2026, 3, 1), QTime(10, 0));

QString diseaseTemplate(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("template.sqlite"));
    GardenDatabase db(path);
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('me')"));
        db.execute(
            QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status, time_zone_name) "
                           "VALUES ('home', 'me', 'Home', 'active', 'America/New_York')"));
        db.execute(QStringLiteral("INSERT INTO crops (id, name) VALUES ('c', 'Tomato')"));
        db.execute(
            QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('v', 'c', 'Brandywine')"));
        auto connection = db.connection();
        sqlite3* h = connection->handle();
        const std::int64_t seen = QDateTime(QDate(2025, 6, 10), QTime(12, 0)).toSecsSinceEpoch();
        BulkInsert plantings(h, "INSERT INTO plantings (id, variety_id, property_id, started_method, "
                                "started_date) VALUES (?, 'v', 'home', 'directSow', ?)");
        for (int p = 0; p < kDiseasePlantings; ++p)
            plantings.text(1, "p" + QByteArray::number(p)).integer(2, seen - 30 * 86'400).run();
        BulkInsert diseases(h, "INSERT INTO plant_diseases (id, planting_id, custom_name, first_observed_at) "
                               "VALUES (?, ?, ?, ?)");
        for (int d = 0; d < kDiseaseRows; ++d)
            diseases.text(1, "d" + QByteArray::number(d))
                .text(2, "p" + QByteArray::number(d % kDiseasePlantings))
                .text(3, "Blight " + QByteArray::number(d % 7))
                .integer(4, seen + (d % 60) * 86'400)
                .run();
        BulkInsert reminders(
            h, "INSERT INTO reminders (id, title, scheduled_for, notes) VALUES (?, 'Water', ?, ?)");
        for (int r = 0; r < kDiseaseReminders; ++r)
            reminders.text(1, "r" + QByteArray::number(r))
                .integer(2, seen + r * 600)
                .text(3, "water-" + QByteArray::number(r))
                .run();
    });
    db.close();
    return path;
}

// The rows the service reads, by the shortest means: the user's language, the places' zones, the
// disease rows of kept plantings with their planting's place and names, and the keys written before.
void rawDiseaseReads(RawFloor& raw) {
    raw.read("SELECT locale_code FROM user_profile LIMIT 1");
    raw.read("SELECT id, time_zone_name FROM properties WHERE time_zone_name IS NOT NULL");
    raw.read("SELECT d.planting_id, d.disease_key, d.custom_name, d.first_observed_at, p.property_id, "
             "v.name, c.name FROM plant_diseases d JOIN plantings p ON p.id = d.planting_id LEFT JOIN "
             "varieties v ON v.id = p.variety_id LEFT JOIN crops c ON c.id = v.crop_id WHERE p.archived_at "
             "IS NULL ORDER BY d.rowid");
    raw.read("SELECT notes FROM reminders WHERE substr(notes, 1, 14) = 'disease-recur:'");
}

// A first run's floor: the reads and the service's own reminders written again, in one
// transaction, on a copy of the garden.
RunTime rawDiseaseFirstRun(GardenDatabase& db, const std::vector<WrittenReminder>& written) {
    RawFloor raw(db);
    RunTimer run;
    raw.exec("BEGIN IMMEDIATE");
    rawDiseaseReads(raw);
    raw.insert(written);
    raw.exec("COMMIT");
    const RunTime time = run.elapsed();
    benchmark::DoNotOptimize(raw.sink());
    return time;
}

// A second run's floor: the reads again, in one transaction.
RunTime rawDiseaseSecondRun(GardenDatabase& db) {
    RawFloor raw(db);
    RunTimer run;
    raw.exec("BEGIN IMMEDIATE");
    rawDiseaseReads(raw);
    raw.exec("COMMIT");
    const RunTime time = run.elapsed();
    benchmark::DoNotOptimize(raw.sink());
    return time;
}

constexpr int kDiseaseSecondRuns = 5; // a pass, in turns with the floor's

// Each pass runs the service's first run on one copy of the garden and the floor's on another,
// then second runs of each in turns; the quickest of each counts.
void BM_DiseaseRecurrence(benchmark::State& state) {
    ScopedClock clock(kDiseaseBenchNow);
    QTemporaryDir dir;
    const QString source = diseaseTemplate(dir);
    BestTime first, again, firstFloor, againFloor;
    int created = 0, passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString service = dir.filePath(QStringLiteral("service%1.sqlite").arg(passes));
        const QString raw = dir.filePath(QStringLiteral("raw%1.sqlite").arg(passes));
        QFile::copy(source, service);
        QFile::copy(source, raw);
        auto db = std::make_unique<GardenDatabase>(service);
        auto floorDb = std::make_unique<GardenDatabase>(raw);
        db->select(QStringLiteral("SELECT 1"));
        floorDb->select(QStringLiteral("SELECT 1"));
        state.ResumeTiming();

        RunTimer firstRun;
        created = DiseaseRecurrenceService(*db).scheduleUpcoming();
        first.add(firstRun.elapsed());
        state.PauseTiming();
        const auto written = writtenReminders(*db, {QStringLiteral("disease-recur:")});
        state.ResumeTiming();
        firstFloor.add(rawDiseaseFirstRun(*floorDb, written));
        for (int i = 0; i < kDiseaseSecondRuns; ++i) {
            RunTimer againRun;
            if (DiseaseRecurrenceService(*db).scheduleUpcoming() != 0) {
                state.SkipWithError("the second run made reminders again");
                return;
            }
            again.add(againRun.elapsed());
            againFloor.add(rawDiseaseSecondRun(*floorDb));
        }
        ++passes;
    }
    // Goal: each run under 100 ms and within 2x of its floor.
    reportRunsAgainstFloors(state, first, again, firstFloor, againFloor);
    state.counters["created"] = created;
}
BENCHMARK(BM_DiseaseRecurrence)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
