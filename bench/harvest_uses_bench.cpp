// Harvest-use lookups over every shipped crop name, as the plant screens make them.
#include "data/services/advisories/public/harvest_uses.h"
#include "platform/asset_folder.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

QStringList shippedCropNames() {
    QFile file(vd::AssetFolder::sourceFolder() + QStringLiteral("/seed/crops.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto top = nlohmann::ordered_json::parse(file.readAll().toStdString());
    QStringList names;
    for (const auto& crop : top.at("crops"))
        names << QString::fromStdString(crop.at("name").get<std::string>());
    return names;
}

// One pass over the 298 names; the goal is under 5 ms a pass.
void BM_HarvestUsesForShippedCrops(benchmark::State& state) {
    const QStringList names = shippedCropNames();
    vd::harvestUsesForCrop(QStringLiteral("warm up")); // the tables are split into words once
    std::size_t found = 0;
    for (auto _ : state)
        for (const QString& name : names)
            found += vd::harvestUsesForCrop(name).size();
    benchmark::DoNotOptimize(found);
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_HarvestUsesForShippedCrops)->Unit(benchmark::kMillisecond);

} // namespace
