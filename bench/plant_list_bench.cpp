// The plant list over 10,000 plantings with a search typed letter by letter: the time each
// keystroke takes to filter and regroup the tiles, against a plain scan of the same texts.
#include "features/plants/plant_list_model.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace vd;

namespace {

constexpr int kPlantListPlantings = 10'000;

// 200 crops of 3 varieties each; as a list read does, the plantings of a variety share its rows.
std::vector<PlantingListItem> plantListGarden() {
    std::vector<SharedRow<Crop>> crops;
    std::vector<SharedRow<Variety>> varieties;
    for (int c = 0; c < 200; ++c) {
        crops.push_back(Crop{.id = QStringLiteral("c%1").arg(c),
                             .name = QStringLiteral("Crop %1").arg(c),
                             .alsoKnownAs = QStringLiteral("Other name %1").arg(c)});
        for (int v = 0; v < 3; ++v)
            varieties.push_back(Variety{.id = QStringLiteral("c%1-v%2").arg(c).arg(v),
                                        .name = QStringLiteral("Variety %1").arg(v)});
    }
    std::vector<PlantingListItem> items;
    items.reserve(kPlantListPlantings);
    for (int i = 0; i < kPlantListPlantings; ++i) {
        PlantingListItem item{};
        item.crop = crops[std::size_t(i % 200)];
        item.variety = varieties[std::size_t(i % 200 * 3 + i % 3)];
        item.planting.id = QStringLiteral("p%1").arg(i);
        item.planting.varietyId = item.variety->id;
        item.planting.status = i % 10 == 0 ? PlantingStatus::planned : PlantingStatus::active;
        item.planting.locationText = QStringLiteral("Spot %1").arg(i);
        item.planting.startedDate = QDateTime::fromSecsSinceEpoch(1'700'000'000 + i * 3600LL);
        items.push_back(std::move(item));
    }
    return items;
}

void BM_PlantListSearchKeystrokes(benchmark::State& state) {
    const auto items = plantListGarden();
    const QString typed = QStringLiteral("crop 12");
    double filterSeconds = 0, floorSeconds = 0;
    int keystrokes = 0;
    for (auto _ : state) {
        PlantListModel model;
        model.setItems(items);
        std::vector<QString> texts;
        for (const auto& item : items)
            texts.push_back(searchTextOf(item));
        PlantListFilters filters;
        for (qsizetype n = 1; n <= typed.size(); ++n) {
            filters.setSearch(typed.left(n));
            auto start = std::chrono::steady_clock::now();
            model.setFilters(filters);
            filterSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The floor: one contains() per planting over the same texts.
            start = std::chrono::steady_clock::now();
            int hits = 0;
            for (const auto& text : texts)
                hits += text.contains(filters.search) ? 1 : 0;
            benchmark::DoNotOptimize(hits);
            floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++keystrokes;
        }
    }
    state.counters["ms_per_keystroke"] = filterSeconds * 1e3 / keystrokes;
    state.counters["floor_ms_per_keystroke"] = floorSeconds * 1e3 / keystrokes;
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? filterSeconds / floorSeconds : 0;
    state.counters["plantings"] = kPlantListPlantings;
}
BENCHMARK(BM_PlantListSearchKeystrokes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
