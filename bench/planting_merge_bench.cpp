// The start-up merge of plantings saved twice: 2,000 plantings, half of them repeats of the other
// half saved 30 s later, each repeat with a plot link, a rating and a watering event. And 20,000
// plantings of one variety and start day saved in one second, none a repeat (an import), against
// its floor in the same run: the same 20,000 saved an hour apart, which the merge reads alike but
// finds no two of in one window.
#include "data/db/garden_database.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPlantingMergePlantings = 2000;
constexpr qint64 kEpoch = 1'700'000'000;

void fillGarden(vd::GardenDatabase& db) {
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u')"));
        db.execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
        db.execute(QStringLiteral("INSERT INTO zones (id, property_id, name) VALUES ('bed', 'home', 'Bed')"));
        db.crops().insert(vd::CropsCompanion{.id = QStringLiteral("c"), .name = QStringLiteral("Tomato")});
        for (int v = 0; v < 10; ++v)
            db.varieties().insert(vd::VarietiesCompanion{.id = QStringLiteral("v%1").arg(v),
                                                         .cropId = QStringLiteral("c"),
                                                         .name = QStringLiteral("Variety %1").arg(v)});
        for (int i = 0; i < kPlantingMergePlantings; ++i) {
            const int original = i / 2;
            const bool repeat = i % 2 == 1;
            const QString id = QStringLiteral("p%1").arg(i);
            db.plantings().insert(vd::PlantingsCompanion{
                .id = id,
                .varietyId = QStringLiteral("v%1").arg(original % 10),
                .zoneId = QStringLiteral("bed"),
                .startedMethod = vd::StartedMethod::transplant,
                .startedDate = QDateTime::fromSecsSinceEpoch(kEpoch + original * 86'400LL),
                .createdAt = QDateTime::fromSecsSinceEpoch(kEpoch + original * 3600LL + (repeat ? 30 : 0)),
            });
            if (!repeat)
                continue;
            db.execute(QStringLiteral("INSERT INTO planting_zones (planting_id, zone_id) VALUES (?, 'bed')"),
                       {id});
            db.execute(QStringLiteral("INSERT INTO planting_year_ratings (id, planting_id, year, rating) "
                                      "VALUES (?, ?, 2024, 'good')"),
                       {id + QStringLiteral("-r"), id});
            db.execute(
                QStringLiteral("INSERT INTO watering_events (id, planting_id, occurred_at) VALUES (?, ?, ?)"),
                {id + QStringLiteral("-w"), id, static_cast<std::int64_t>(kEpoch)});
        }
    });
}

void BM_DuplicatePlantingMerge(benchmark::State& state) {
    int merged = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        auto db = std::make_unique<vd::GardenDatabase>(dir->filePath(QStringLiteral("garden.sqlite")));
        fillGarden(*db);
        state.ResumeTiming();
        merged = vd::SeedLoader(*db).dedupeDuplicatePlantings();
        state.PauseTiming();
        db.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["plantings"] = kPlantingMergePlantings;
    state.counters["merged"] = merged;
}
BENCHMARK(BM_DuplicatePlantingMerge)->Unit(benchmark::kMillisecond)->Iterations(3);

// The common case at every start: nothing is duplicated.
void BM_DuplicatePlantingMergeNothingToDo(benchmark::State& state) {
    QTemporaryDir dir;
    vd::GardenDatabase db(dir.filePath(QStringLiteral("garden.sqlite")));
    fillGarden(db);
    vd::SeedLoader(db).dedupeDuplicatePlantings();
    for (auto _ : state)
        benchmark::DoNotOptimize(vd::SeedLoader(db).dedupeDuplicatePlantings());
    state.counters["plantings"] = kPlantingMergePlantings / 2;
}
BENCHMARK(BM_DuplicatePlantingMergeNothingToDo)->Unit(benchmark::kMillisecond);

constexpr int kOneSecondPlantings = 20'000;

// `spacingSeconds` between the saves: 0 puts every planting in one window.
void fillOneDayOfOneVariety(vd::GardenDatabase& db, qint64 spacingSeconds) {
    db.transaction([&] {
        db.crops().insert(vd::CropsCompanion{.id = QStringLiteral("c"), .name = QStringLiteral("Tomato")});
        db.varieties().insert(vd::VarietiesCompanion{
            .id = QStringLiteral("v"), .cropId = QStringLiteral("c"), .name = QStringLiteral("Roma")});
        for (int i = 0; i < kOneSecondPlantings; ++i)
            db.plantings().insert(vd::PlantingsCompanion{
                .id = QStringLiteral("p%1").arg(i),
                .varietyId = QStringLiteral("v"),
                .startedMethod = vd::StartedMethod::directSow,
                .startedDate = QDateTime::fromSecsSinceEpoch(kEpoch),
                .quantity = i + 1,
                .createdAt = QDateTime::fromSecsSinceEpoch(kEpoch + i * spacingSeconds),
            });
    });
}

double mergeMs(qint64 spacingSeconds, int& merged) {
    QTemporaryDir dir;
    vd::GardenDatabase db(dir.filePath(QStringLiteral("garden.sqlite")));
    fillOneDayOfOneVariety(db, spacingSeconds);
    QElapsedTimer timer;
    timer.start();
    merged = vd::SeedLoader(db).dedupeDuplicatePlantings();
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_DuplicatePlantingMergeOneSecond(benchmark::State& state) {
    double runMs = 0, floorMs = 0;
    int merged = 0, floorMerged = 0;
    for (auto _ : state) {
        runMs += mergeMs(0, merged);
        floorMs += mergeMs(3600, floorMerged);
    }
    state.counters["plantings"] = kOneSecondPlantings;
    state.counters["merged"] = merged + floorMerged;
    state.counters["run_ms"] = runMs / double(state.iterations());
    state.counters["floor_ms"] = floorMs / double(state.iterations());
    state.counters["ratio_to_floor"] = runMs / floorMs;
}
BENCHMARK(BM_DuplicatePlantingMergeOneSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
