// Opening a large garden: the repairs an upgrade closes with on a cold file full of rows without a
// place, and the repairs every open and start pay when there is nothing left to do.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/schema/upgrade_backfills.h"
#include "synthetic/bulk_insert.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <sqlite3.h>

using namespace vd;

namespace {

// Generates a large garden file that still needs repair and measures what opening it costs. Two
// templates, with one or two active places, are generated once per process and copied, so the
// benchmarks never change the originals. The cold benchmark takes a new copy for each iteration
// and times opening, repairing and closing it. The other repairs a single copy up front, then
// reopens it again and again and splits the time into opening, healing and anchoring.
constexpr int kDatabaseOpenPlantings = 20'000;
constexpr int kDatabaseOpenReminders = 100'000;
constexpr int kWeatherSamples = 500'000;
// A fixed start instead of the current time gives the same timestamps in every run.
constexpr std::int64_t kStart = 1'700'000'000;

// A garden as an older version left it: nothing carries a place, no anchor is set, some plantings
// and plots still use the legacy hydroponic encodings.
void generateGarden(GardenDatabase& db, bool twoActivePlaces) {
    db.execute(
        QStringLiteral("INSERT INTO user_profile (id, latitude, longitude, hardiness_zone, country_code) "
                       "VALUES ('profile', 35.2, -80.8, '7b', 'US')"));
    db.execute(
        QStringLiteral("INSERT INTO properties (id, user_profile_id, created_at) VALUES ('A', 'profile', ?)"),
        {kStart});
    // The only difference between the two variants is B's status. B is created one second after A,
    // so their order by age is never a tie.
    db.execute(
        QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, status, created_at) VALUES ('B', 'profile', ?, ?)"),
        {twoActivePlaces ? QStringLiteral("active") : QStringLiteral("archived"), kStart + 1});
    db.execute(QStringLiteral("INSERT INTO crops (id, name) VALUES ('C', 'Tomato')"));
    db.execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('V', 'C', 'Roma')"));
    db.execute(
        QStringLiteral("INSERT INTO zones (id, property_id, name, kind) VALUES ('Z1', 'A', 'Bed', 'bed')"));
    db.execute(QStringLiteral(
        "INSERT INTO zones (id, property_id, name, kind) VALUES ('Z2', 'A', 'Tower', 'hydroSystem')"));

    sqlite3* handle = db.connection()->handle();
    db.transaction([&] {
        // One prepared statement serves every row and SQLite keeps bindings across a reset, so
        // each optional column below is set to a value or to null on every pass.
        BulkInsert planting(
            handle,
            "INSERT INTO plantings (id, variety_id, started_method, started_date, zone_id, "
            "irrigation_type, irrigation_minutes_per_run, irrigation_runs_per_week, "
            "irrigation_interval_days, grow_environment) VALUES (?, 'V', 'transplant', ?, ?, ?, ?, ?, ?, ?)");
        // The remainders combine into a mix of rows. Planting 50, for instance, has no plot,
        // irrigation 'none', 10 + 50 % 20 = 20 minutes, 3 runs a week, no interval, and a soilless
        // environment.
        for (int i = 0; i < kDatabaseOpenPlantings; ++i) {
            planting.text(1, "p" + QByteArray::number(i)).integer(2, kStart + i);
            if (i % 2)
                planting.text(3, "Z1");
            else
                planting.null(3);
            planting.text(4, i % 5 ? "drip" : "none").integer(5, 10 + i % 20);
            // A planting has either runs per week or an interval in days, never both; every third
            // one has the interval.
            if (i % 3)
                planting.integer(6, 3).null(7);
            else
                planting.null(6).integer(7, 2);
            // 400 of the 20,000 plantings. Multiples of 50 are even, so none of them has a plot.
            if (i % 50 == 0)
                planting.text(8, "soilless");
            else
                planting.null(8);
            planting.run();
        }
        BulkInsert reminder(
            handle, "INSERT INTO reminders (id, title, scheduled_for, status, target_type, target_id, notes) "
                    "VALUES (?, 'Water', ?, ?, ?, ?, ?)");
        static const char* const kStatuses[] = {"pending", "fired", "completed", "dismissed", "snoozed"};
        // Every fourth reminder points at a planting. The numbers wrap, so r4 and r20004 both
        // belong to p4, and each planting that is targeted gets five reminders, all with the same
        // status because 20,000 is a multiple of 5.
        for (int i = 0; i < kDatabaseOpenReminders; ++i) {
            reminder.text(1, "r" + QByteArray::number(i))
                .integer(2, kStart + i * 60)
                .text(3, kStatuses[i % 5]);
            if (i % 4 == 0)
                reminder.text(4, "planting").text(5, "p" + QByteArray::number(i % kDatabaseOpenPlantings));
            else
                reminder.null(4).null(5);
            // Every tenth row, which by the status cycle above is always a pending one.
            if (i % 10 == 0)
                reminder.text(6, "[compost-bin] turn the pile");
            else
                reminder.null(6);
            reminder.run();
        }
        BulkInsert sample(handle, "INSERT INTO weather_samples (id, sampled_at, temp_f) VALUES (?, ?, ?)");
        // Samples five minutes apart, covering about 1,736 days, with temperatures from 40 to 89.
        for (int i = 0; i < kWeatherSamples; ++i)
            sample.text(1, "w" + QByteArray::number(i))
                .integer(2, kStart + i * 300)
                .integer(3, 40 + i % 50)
                .run();
        BulkInsert finance(
            handle,
            "INSERT INTO finance_entries (id, entry_type, amount, currency_code, occurred_at, category, "
            "related_entity_type, related_entity_id) VALUES (?, 'expense', 4.5, 'USD', ?, 'seeds', "
            "'planting', ?)");
        // One entry for each of the first 2,000 plantings, so every related id exists.
        for (int i = 0; i < 2000; ++i)
            finance.text(1, "f" + QByteArray::number(i))
                .integer(2, kStart + i)
                .text(3, "p" + QByteArray::number(i))
                .run();
    });
}

// One generated file per variant, copied for every cold run.
class GardenTemplate {
public:
    explicit GardenTemplate(bool twoActivePlaces) {
        auto db = std::make_unique<GardenDatabase>(path());
        generateGarden(*db, twoActivePlaces);
        // Closed before the file is copied: an open SQLite database may hold committed pages in a
        // side file that a copy of the main file would lack.
        db->close();
    }
    QString path() const { return m_dir.filePath(QStringLiteral("template.sqlite")); }
    static GardenTemplate& get(bool twoActivePlaces) {
        // The first call builds both templates, whichever one it asks for. Callers fetch theirs
        // ahead of their loop, so generating them is not timed.
        static GardenTemplate one(false);
        static GardenTemplate two(true);
        return twoActivePlaces ? two : one;
    }

private:
    QTemporaryDir m_dir;
};

// Everything an upgrade from before places existed closes with, plus the start-up anchor backfill.
void runAllRepairs(GardenDatabase& db) {
    UpgradeBackfills::runAfterUpgrade(db, 124);
    UpgradeBackfills::backfillIrrigationCalibration(db);
}

void BM_OpenAndBackfillColdFile(benchmark::State& state) {
    const bool two = state.range(0) != 0;
    const auto& source = GardenTemplate::get(two);
    for (auto _ : state) {
        // Each iteration needs an unrepaired file, since the repairs change it for good. Making
        // the folder and the copy is kept out of the timing.
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("garden.sqlite"));
        QFile::copy(source.path(), path);
        state.ResumeTiming();
        {
            // The inner scope ends the database's life before the temporary folder is removed.
            GardenDatabase db(path);
            runAllRepairs(db);
            db.close();
        }
    }
    state.SetLabel(two ? "two active places" : "one active place");
}
BENCHMARK(BM_OpenAndBackfillColdFile)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

// What every open (the heal) and every start (the anchor backfill) cost once the file is repaired.
// The open itself already runs the heal once; the counters split the phases.
void BM_EveryOpenNothingToDo(benchmark::State& state) {
    const bool two = state.range(0) != 0;
    const auto& source = GardenTemplate::get(two);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    QFile::copy(source.path(), path);
    {
        // Repairs the copy ahead of the loop, heal included, so that the iterations find nothing
        // left to change.
        GardenDatabase db(path);
        runAllRepairs(db);
        UpgradeBackfills::healOrphanPropertyOwnership(db);
        db.close();
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    double openMs = 0, healMs = 0, anchorMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GardenDatabase db(path);
        // A trivial query between the first two clock readings, so that the work of opening is
        // charged to open_ms and not to the heal.
        db.selectFirst(QStringLiteral("SELECT 1")); // the open, with its before-open repairs
        const auto t1 = Clock::now();
        UpgradeBackfills::healOrphanPropertyOwnership(db);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(UpgradeBackfills::backfillIrrigationCalibration(db));
        const auto t3 = Clock::now();
        // Comes after the last clock reading, so closing is in none of the three counters, though
        // the library's own time includes it.
        db.close();
        openMs += ms(t0, t1);
        healMs += ms(t1, t2);
        anchorMs += ms(t2, t3);
    }
    // The number of iterations is left to the library here, so the sums have to be divided by what
    // it actually ran.
    const double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = openMs / n;
    state.counters["heal_ms"] = healMs / n;
    state.counters["anchor_ms"] = anchorMs / n;
    state.SetLabel(two ? "two active places" : "one active place");
}
BENCHMARK(BM_EveryOpenNothingToDo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
