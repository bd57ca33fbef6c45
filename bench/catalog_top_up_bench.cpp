// The catalogue top-up and enrichment steps: bringing an older catalogue of 150 crops up to the
// shipped one, and the every-reconciliation cost of the same steps once the catalogue is current.
#include "../tests/support/older_catalogue.h"
#include "data/db/garden_database.h"
#include "data/services/catalogue/catalog_top_up_service.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The top-up and enrichment steps in reconciliation order; the number of rows they wrote.
int runTopUpSteps(vd::GardenDatabase& db) {
    vd::CatalogTopUpService service(db);
    int written = service.apply(service.preview());
    written += service.addNewVarieties(service.previewNewVarieties());
    written += service.enrichExistingVarieties();
    written += service.realignCropCategories();
    written += service.renameStalePresetCrops();
    written += service.enrichExistingCropsAka();
    written += service.pruneStalePresetVarieties();
    return written;
}

struct OldCatalogue {
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    std::unique_ptr<vd::GardenDatabase> db =
        std::make_unique<vd::GardenDatabase>(dir->filePath(QStringLiteral("garden.sqlite")));
    OldCatalogue() { vd::test::OlderCatalogue::seed(*db); }
    ~OldCatalogue() {
        db->close();
        db.reset();
    }
};

void BM_TopUpOlderCatalogue(benchmark::State& state) {
    vd::test::ShippedAssets shipped;
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto old = std::make_unique<OldCatalogue>();
        state.ResumeTiming();
        written = runTopUpSteps(*old->db);
        state.PauseTiming();
        old.reset();
        state.ResumeTiming();
    }
    state.counters["rows_written"] = written;
}
BENCHMARK(BM_TopUpOlderCatalogue)->Unit(benchmark::kMillisecond);

void BM_TopUpWhenCurrent(benchmark::State& state) {
    vd::test::ShippedAssets shipped;
    OldCatalogue current;
    // Twice: the prune of suffixed varieties lets the second pass add their shipped names back.
    runTopUpSteps(*current.db);
    runTopUpSteps(*current.db);
    int written = 0;
    for (auto _ : state)
        written = runTopUpSteps(*current.db);
    state.counters["rows_written"] = written;
}
BENCHMARK(BM_TopUpWhenCurrent)->Unit(benchmark::kMillisecond);

} // namespace
