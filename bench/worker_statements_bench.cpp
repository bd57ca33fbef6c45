// What a façade's worker pays for reading the file through the data thread: 1,000 reads of one row
// by its key, issued from a worker (each statement handed to the data thread and awaited), against
// the same 1,000 reads run on the data thread in one call.
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace vd;

namespace {

constexpr int kReads = 1000;

// Reads row after row by its key; the number of rows found.
int readEach(GardenDatabase& db) {
    int found = 0;
    for (int i = 1; i <= kReads; ++i)
        found += db.select(QStringLiteral("SELECT text FROM notes WHERE id = ?"), {i}).size() == 1u ? 1 : 0;
    return found;
}

double secondsOf(const std::function<int()>& reads, int& found) {
    const auto start = std::chrono::steady_clock::now();
    found = reads();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WorkerReadsThroughTheDataThread(benchmark::State& state) {
    QTemporaryDir dir;
    auto db = std::make_shared<GardenDatabase>(dir.filePath(QStringLiteral("garden.sqlite")));
    db->execute(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"));
    db->transaction([&] {
        for (int i = 1; i <= kReads; ++i)
            db->execute(QStringLiteral("INSERT INTO notes (id, text) VALUES (?, 'note')"), {i});
    });
    double worker = 0;
    double floor = 0;
    int found = 0;
    for (auto _ : state) {
        worker +=
            secondsOf([&] { return onWorker([db] { return readEach(*db); }).result().valueOr(0); }, found);
        if (found != kReads)
            state.SkipWithError("the worker's reads missed rows");
        floor += secondsOf([&] { return onData([db] { return readEach(*db); }).result().valueOr(0); }, found);
        if (found != kReads)
            state.SkipWithError("the data thread's reads missed rows");
    }
    const double runs = double(state.iterations()) * kReads;
    state.counters["worker_us_per_read"] = worker * 1e6 / runs;
    state.counters["floor_us_per_read"] = floor * 1e6 / runs;
    state.counters["ratio_to_floor"] = worker / floor;
}
BENCHMARK(BM_WorkerReadsThroughTheDataThread)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
