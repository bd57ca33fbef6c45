// The inspection save, a swarm's record and undo, and the queen screen's parent choices.
// - Save: a new inspection (with a follow-up) of a hive with 2,000 inspections among 500 open
//   reminders. Budget 50 ms, within 3× of its floor: the same reads and writes through raw
//   prepared statements in one transaction.
// - Swarm: record, then undo, on a hive with 200 queens. Budget 20 ms each.
// - Parent choices of 5,000 queens in lineages ten deep, within 2× of the raw read of those rows.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/inspection_mutator.h"
#include "data/services/apiary/queen_service.h"
#include "data/services/apiary/swarm_service.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kSavedInspections = 2000;
constexpr int kInspectionBenchReminders = 500;
constexpr int kSwarmQueens = 200;
constexpr int kLineages = 500;
constexpr int kLineageDepth = 10;

// The directory is declared before the database, so it exists when the file is opened and is
// removed after the database closes. `now` is also set before the constructor body runs, and every
// seeded date counts back or forward from it.
struct InspectedApiary {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
    const qint64 now = QDateTime::currentSecsSinceEpoch();

    InspectedApiary() {
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id, has_bees) VALUES ('p', 1)"));
            db.execute(QStringLiteral(
                "INSERT INTO rule_templates (id, name, kind, applies_to, "
                "trigger_definition_json) VALUES ('t', 'Inspect', 'inspectionDue', 'hive', '{}')"));
            for (int h = 0; h < 10; ++h)
                db.execute(
                    QStringLiteral("INSERT INTO hives (id, name, established_date) VALUES (?, ?, ?)"),
                    {QStringLiteral("hive%1").arg(h), QStringLiteral("Hive %1").arg(h), now - 400 * 86'400});
            // All inspections fall on hive0, one hour apart: i0 at `now`, i1999 1,999 hours
            // earlier, about 83 days, well after the hive's start 400 days ago.
            for (int i = 0; i < kSavedInspections; ++i)
                db.execute(
                    QStringLiteral(
                        "INSERT INTO hive_inspections (id, hive_id, inspected_at) VALUES (?, 'hive0', ?)"),
                    {QStringLiteral("i%1").arg(i), now - i * 3600});
            // Each hive gets 50 reminders. The template goes to r = 0, 50, … 450, all multiples of
            // ten, so the ten templated reminders all belong to hive0, the hive being saved. The
            // rest hold a null template. The `[other-…]` notes keep them all from matching the
            // next-inspection tag that the floor searches for.
            for (int r = 0; r < kInspectionBenchReminders; ++r)
                db.execute(QStringLiteral(
                               "INSERT INTO reminders (id, rule_template_id, target_type, target_id, title, "
                               "scheduled_for, notes) VALUES (?, ?, 'hive', ?, 'Inspect', ?, ?)"),
                           {QStringLiteral("r%1").arg(r),
                            r % 50 == 0 ? SqlValue(QStringLiteral("t")) : SqlValue(),
                            QStringLiteral("hive%1").arg(r % 10), now + r * 60,
                            QStringLiteral("[other-%1]").arg(r)});
            // The queens of hive1 follow one another without a gap: sq1 came two days ago and
            // ended one day ago, the moment sq0 came. sq0 alone has no end date, so the hive has
            // exactly one current queen.
            for (int q = 0; q < kSwarmQueens; ++q)
                db.execute(QStringLiteral("INSERT INTO queens (id, hive_id, introduction_date, end_date) "
                                          "VALUES (?, 'hive1', ?, ?)"),
                           {QStringLiteral("sq%1").arg(q), now - (q + 1) * 86'400,
                            q == 0 ? SqlValue() : SqlValue(now - q * 86'400)});
        });
    }
};

// The apiary is built before the loop, so seeding is not timed. Each pass leaves its inspection
// behind, so the hive grows as the benchmark runs.
void BM_InspectionSave(benchmark::State& state) {
    InspectedApiary apiary;
    int n = 0;
    for (auto _ : state) {
        // The counter gives each pass its own id, new1 to new50. The inspection time stays at
        // `now`, level with the newest seeded inspection, i0.
        InspectionDraft draft{.inspectionId = QStringLiteral("new%1").arg(++n),
                              .hiveId = QStringLiteral("hive0"),
                              .inspectedAt = QDateTime::fromSecsSinceEpoch(apiary.now),
                              .bees = 6.5,
                              .varroaCount = 3,
                              .followUpDays = 7};
        benchmark::DoNotOptimize(InspectionMutator(apiary.db).save(draft));
    }
    // The budget is printed beside the measured time for comparison; exceeding it does not fail
    // the run.
    state.counters["budget_ms"] = 50;
}
// The count is fixed because every pass adds rows. Left to choose for itself, the library could
// run more passes on a faster machine and so measure a larger table.
BENCHMARK(BM_InspectionSave)->Iterations(50)->Unit(benchmark::kMillisecond);

// Runs one statement from prepare to finalize, so the cost of parsing the SQL is part of the
// floor. All texts are bound before all numbers under one running index, so the SQL must place its
// text parameters first: `{id}, {now, now}` fills parameters 1, 2 and 3 in that order.
void stepInspectionRows(sqlite3* handle, const char* sql, std::initializer_list<QByteArray> texts,
                        std::initializer_list<std::int64_t> numbers = {}) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    int i = 0;
    // SQLITE_TRANSIENT has SQLite copy the bytes during the bind, and the explicit length means
    // that no terminator is looked for.
    for (const QByteArray& t : texts)
        sqlite3_bind_text(stmt, ++i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    for (std::int64_t v : numbers)
        sqlite3_bind_int64(stmt, ++i, v);
    // An INSERT or UPDATE without RETURNING does all its work in the first step and yields no row,
    // so the same loop serves reads and writes.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_count(stmt));
    sqlite3_finalize(stmt);
}

// Repeats the save by hand, with literals that match the draft above: 6.5 frames, a varroa count
// of 3 and two reminders. Both benchmarks start from the same fixture.
void BM_InspectionSaveFloor(benchmark::State& state) {
    InspectedApiary apiary;
    auto conn = apiary.db.connection();
    int n = 0;
    for (auto _ : state) {
        // The lock is held from BEGIN to COMMIT, so other code that takes this mutex cannot slip a
        // statement into the open transaction.
        std::lock_guard lock(conn->mutex());
        sqlite3* h = conn->handle();
        const QByteArray id = QStringLiteral("floor%1").arg(++n).toUtf8();
        // Without an explicit transaction each write would commit on its own, and the floor would
        // pay for several commits instead of one.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        stepInspectionRows(h, "SELECT * FROM hives WHERE id = ?", {"hive0"});
        // The window is the six hours (21,600 s) up to the inspection. The fixture adds no weather
        // samples, so this costs the lookup without a row to read.
        stepInspectionRows(h,
                           "SELECT * FROM weather_samples WHERE property_id IS NULL AND sampled_at >= ? "
                           "AND sampled_at <= ? ORDER BY sampled_at DESC LIMIT 1",
                           {}, {apiary.now - 21'600, apiary.now});
        stepInspectionRows(
            h,
            "INSERT INTO hive_inspections (id, hive_id, inspected_at, frames_of_bees, "
            "frames_of_bees_exact, varroa_count, updated_at) VALUES (?, 'hive0', ?, 7, 6.5, 3, ?)",
            {id}, {apiary.now, apiary.now});
        // The inner join drops reminders with a null template, which leaves at most the ten
        // templated ones of hive0.
        stepInspectionRows(
            h,
            "SELECT r.id FROM reminders r JOIN rule_templates t ON t.id = r.rule_template_id "
            "WHERE r.target_type = 'hive' AND r.target_id = ? AND r.status IN ('pending', 'fired', "
            "'snoozed') AND t.kind IN ('inspectionDue')",
            {"hive0"});
        // The pattern starts with `%`, so an index on notes cannot narrow the search and the text
        // of each remaining reminder is tested. Square brackets are plain characters in LIKE.
        stepInspectionRows(
            h,
            "SELECT id FROM reminders WHERE target_type = 'hive' AND target_id = ? AND status IN "
            "('pending', 'fired', 'snoozed') AND notes LIKE ? ESCAPE '!'",
            {"hive0", "%[hive-next-inspection-hive0]%"});
        // This must run before the inserts below, which carry the same tag; run after them, it
        // could complete the reminders just created. On the first pass no seeded note matches.
        stepInspectionRows(
            h,
            "UPDATE reminders SET status = 'completed', completed_at = ?, updated_at = ? WHERE id IN "
            "(SELECT id FROM reminders WHERE target_id = 'hive0' AND status = 'pending' AND notes "
            "LIKE '%[hive-next-inspection-hive0]%')",
            {}, {apiary.now, apiary.now});
        stepInspectionRows(h, "SELECT * FROM user_profile LIMIT 1", {});
        // The suffix keeps the two ids of a pass apart, such as floor1-next and floor1-follow.
        // Both fall due one day after `now`.
        for (const char* suffix : {"-next", "-follow"})
            stepInspectionRows(
                h,
                "INSERT INTO reminders (id, target_type, target_id, title, body, scheduled_for, "
                "notes) VALUES (?, 'hive', 'hive0', 'Inspect Hive 0', 'body', ?, "
                "'[hive-next-inspection-hive0]')",
                {id + suffix}, {apiary.now + 86'400});
        // The seeded queens all live in hive1, so for hive0 this finds no row.
        stepInspectionRows(
            h,
            "SELECT * FROM queens WHERE hive_id = ? AND end_date IS NULL ORDER BY introduction_date "
            "DESC LIMIT 1",
            {"hive0"});
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BM_InspectionSaveFloor)->Iterations(50)->Unit(benchmark::kMillisecond);

// One iteration covers the record and the undo together, while the budget counter is for each, so
// the time to compare with is 40 ms for the pair. The undo needs the event id that the record
// returns.
void BM_SwarmRecordAndUndo(benchmark::State& state) {
    InspectedApiary apiary;
    for (auto _ : state) {
        SwarmService swarms(apiary.db);
        const QString event = swarms.recordSwarm(QStringLiteral("hive1"), std::nullopt,
                                                 QDateTime::fromSecsSinceEpoch(apiary.now));
        swarms.undoSwarm(event);
    }
    state.counters["budget_ms_each"] = 20;
}
BENCHMARK(BM_SwarmRecordAndUndo)->Iterations(50)->Unit(benchmark::kMillisecond);

// Builds 500 lines of ten queens, each the daughter of the one before, over 50 hives: ten lines,
// so 100 queens, to a hive.
struct QueenLineages {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
    QueenLineages() {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        db.transaction([&] {
            for (int h = 0; h < 50; ++h)
                db.execute(QStringLiteral("INSERT INTO hives (id, name, established_date) VALUES (?, ?, ?)"),
                           {QStringLiteral("hive%1").arg(h), QStringLiteral("Hive %1").arg(h), now});
            // A mother is inserted before her daughter, so `source_queen_id` names an existing
            // row. Generations are 30 days apart: depth 0 came 300 days ago, depth 9 came 30 days
            // ago. Subtracting `l` seconds, at most 499, gives each queen a distinct date without
            // mixing generations.
            for (int l = 0; l < kLineages; ++l)
                for (int d = 0; d < kLineageDepth; ++d)
                    db.execute(
                        QStringLiteral("INSERT INTO queens (id, hive_id, source_queen_id, introduction_date) "
                                       "VALUES (?, ?, ?, ?)"),
                        {QStringLiteral("q%1-%2").arg(l).arg(d), QStringLiteral("hive%1").arg(l % 50),
                         d == 0 ? SqlValue() : SqlValue(QStringLiteral("q%1-%2").arg(l).arg(d - 1)),
                         now - (kLineageDepth - d) * 86'400 * 30 - l});
        });
    }
};

// q7-3 sits inside her line, with three ancestors (q7-0 to q7-2) and six descendants (q7-4 to
// q7-9). The pass constructs the service too.
void BM_QueenParentOptions(benchmark::State& state) {
    QueenLineages lineages;
    for (auto _ : state)
        benchmark::DoNotOptimize(QueenService(lineages.db).parentOptions(QStringLiteral("q7-3")));
}
BENCHMARK(BM_QueenParentOptions)->Iterations(20)->Unit(benchmark::kMillisecond);

// Every column of every row read out, as the typed rows are.
std::int64_t readAllColumns(sqlite3* handle, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    std::int64_t sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // The type is asked before the value is read, because reading a column as text may
            // convert it. Non-integers are decoded into a QString to include that cost; a NULL
            // gives a null pointer and adds nothing.
            if (sqlite3_column_type(stmt, i) == SQLITE_INTEGER)
                sum += sqlite3_column_int64(stmt, i);
            else if (const unsigned char* text = sqlite3_column_text(stmt, i))
                sum += QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, i))
                           .size();
        }
    sqlite3_finalize(stmt);
    // The sum mixes integer values with text lengths and has no meaning of its own; it gives the
    // caller a result that depends on every column read.
    return sum;
}

// The lock is taken anew for each pass and covers both reads, the 5,000 queens and the names of
// the 50 hives.
void BM_QueenParentOptionsFloor(benchmark::State& state) {
    QueenLineages lineages;
    auto conn = lineages.db.connection();
    for (auto _ : state) {
        std::lock_guard lock(conn->mutex());
        benchmark::DoNotOptimize(readAllColumns(conn->handle(), "SELECT * FROM queens"));
        benchmark::DoNotOptimize(readAllColumns(conn->handle(), "SELECT id, name FROM hives"));
    }
}
BENCHMARK(BM_QueenParentOptionsFloor)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
