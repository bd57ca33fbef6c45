#include "data/db/garden_database.h"
#include "data/services/packets/public/packet_text_parser.h"
#include "data/services/plant_import/plant_library_import_service.h"
#include "data/services/plant_names/public/plant_name_matcher.h"
#include "platform/asset_folder.h"
#include "platform/text_recognizer.h"
#include "support/packet_images.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vd;

namespace {

// The back of a busy packet: 60 lines, a few of them naming crops.
std::vector<OcrLine> busyPacket() {
    static const char* const kTexts[] = {"Hilltop Seed Company",
                                         "Tomato",
                                         "Roma",
                                         "Days to maturity: 80 days",
                                         "Sow 1/4 inch deep",
                                         "Full sun",
                                         "Plant spacing 24 inches",
                                         "Determinate paste type, great for sauce",
                                         "www.hilltopseeds.com",
                                         "Net wt 0.5 g"};
    std::vector<OcrLine> lines;
    for (int i = 0; i < 60; ++i)
        lines.push_back({QString::fromLatin1(kTexts[i % 10]), 20.0 * i, 18.0 + (i % 7) * 4, 300});
    return lines;
}

// One packet's lines read against the shipped catalogue.
void BM_GuessPacketAgainstShippedCatalogue(benchmark::State& state) {
    QTemporaryDir dir;
    ScopedAssetRoot assets(AssetFolder::sourceFolder());
    GardenDatabase db(dir.filePath(QStringLiteral("bench.sqlite")));
    const std::vector<MatchableCrop> catalog = PlantLibraryImportService(db).buildCatalog();
    const std::vector<OcrLine> lines = busyPacket();
    state.counters["crops"] = static_cast<double>(catalog.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(guessPacket(lines, catalog));
}
BENCHMARK(BM_GuessPacketAgainstShippedCatalogue)->Unit(benchmark::kMillisecond);

// The floor: the same lines and crop names put through the name matcher's words, nothing compared.
void BM_TokenizePacketAndCatalogue(benchmark::State& state) {
    QTemporaryDir dir;
    ScopedAssetRoot assets(AssetFolder::sourceFolder());
    GardenDatabase db(dir.filePath(QStringLiteral("bench.sqlite")));
    const std::vector<MatchableCrop> catalog = PlantLibraryImportService(db).buildCatalog();
    const std::vector<OcrLine> lines = busyPacket();
    for (auto _ : state) {
        for (const OcrLine& line : lines)
            benchmark::DoNotOptimize(PlantNameMatcher::tokenize(line.text));
        for (const MatchableCrop& crop : catalog)
            benchmark::DoNotOptimize(PlantNameMatcher::tokenize(crop.name));
    }
}
BENCHMARK(BM_TokenizePacketAndCatalogue)->Unit(benchmark::kMillisecond);

// A packet photo as the scan screen hands it over: 2000 px on its longer side.
void BM_RecognizePacketPhoto(benchmark::State& state) {
    const auto recognizer = TextRecognizer::builtIn();
    if (!recognizer->isAvailable()) {
        state.SkipWithError("no text recognition in this build");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("packet.jpg"));
    test::packetFrontImage(2.5).save(path, "jpeg", 90);
    for (auto _ : state)
        benchmark::DoNotOptimize(recognizer->recognize(path));
}
BENCHMARK(BM_RecognizePacketPhoto)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
