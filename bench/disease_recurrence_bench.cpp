// Disease follow-up reminders at scale: 5,000 plantings, 3,000 disease rows and 20,000 reminders;
// a first run (every watch reminder made) and a second (nothing new), against raw prepared
// statements reading the same rows and writing the same number of reminders on a copy.
#include "bulk_insert.h"
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/reminders/disease_recurrence_service.h"
#include "platform/clock.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <mutex>
#include <sqlite3.h>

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

struct DiseaseFloor {
    double readSeconds = 0;
    double firstSeconds = 0; // the reads and the inserts
};

// The same reads and as many inserts by the shortest means, in one transaction.
DiseaseFloor rawDiseaseRun(GardenDatabase& db, int inserts) {
    auto connection = db.connection();
    std::lock_guard lock(connection->mutex());
    sqlite3* h = connection->handle();
    std::int64_t sink = 0;
    const auto begin = std::chrono::steady_clock::now();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    for (const char* sql :
         {"SELECT p.id, p.property_id, v.name, c.name FROM plantings p LEFT JOIN varieties v ON v.id = "
          "p.variety_id LEFT JOIN crops c ON c.id = v.crop_id WHERE p.archived_at IS NULL",
          "SELECT notes FROM reminders WHERE notes LIKE 'disease-recur:%'", "SELECT * FROM plant_diseases"}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c)
                sink += sqlite3_column_bytes(stmt, c);
        sqlite3_finalize(stmt);
    }
    DiseaseFloor floor;
    floor.readSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        h,
        "INSERT INTO reminders (id, target_type, target_id, property_id, title, body, "
        "scheduled_for, notes, created_at, updated_at) VALUES (?, 'planting', ?, 'home', ?, ?, ?, ?, ?, ?)",
        -1, &insert, nullptr);
    for (int i = 0; i < inserts; ++i) {
        const QByteArray id = "raw" + QByteArray::number(i);
        const QByteArray key = "disease-recur:p" + QByteArray::number(i) + ":custom-blight:2026";
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, "p1", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, "Watch for Blight on Brandywine", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, "Blight was seen on Brandywine last year.", -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 5, 1'780'000'000);
        sqlite3_bind_text(insert, 6, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 7, 1'780'000'000);
        sqlite3_bind_int64(insert, 8, 1'780'000'000);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(sink);
    floor.firstSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return floor;
}

double diseaseSecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DiseaseRecurrence(benchmark::State& state) {
    ScopedClock clock(kDiseaseBenchNow);
    QTemporaryDir dir;
    const QString source = diseaseTemplate(dir);
    double firstSeconds = 0, againSeconds = 0, firstFloorSeconds = 0, againFloorSeconds = 0;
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

        auto start = std::chrono::steady_clock::now();
        created = DiseaseRecurrenceService(*db).scheduleUpcoming();
        firstSeconds += diseaseSecondsSince(start);
        start = std::chrono::steady_clock::now();
        if (DiseaseRecurrenceService(*db).scheduleUpcoming() != 0) {
            state.SkipWithError("the second run made reminders again");
            return;
        }
        againSeconds += diseaseSecondsSince(start);
        const DiseaseFloor floor = rawDiseaseRun(*floorDb, created);
        firstFloorSeconds += floor.firstSeconds;
        againFloorSeconds += floor.readSeconds;
        ++passes;
    }
    state.counters["first_run_ms"] = firstSeconds * 1e3 / passes;
    state.counters["second_run_ms"] = againSeconds * 1e3 / passes;
    // Goal: each run under 100 ms and within 2x of its floor.
    state.counters["first_floor_ms"] = firstFloorSeconds * 1e3 / passes;
    state.counters["second_floor_ms"] = againFloorSeconds * 1e3 / passes;
    state.counters["first_run_ratio"] = firstFloorSeconds > 0 ? firstSeconds / firstFloorSeconds : 0;
    state.counters["second_run_ratio"] = againFloorSeconds > 0 ? againSeconds / againFloorSeconds : 0;
    state.counters["created"] = created;
}
BENCHMARK(BM_DiseaseRecurrence)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
