// The plots screens' two hot paths, each against a floor of the same job done the shortest way in
// the same run: the plot cards' previews after one planting write (200 plots, one query for all
// the cards rather than a stream per card), and the quick add's filtering per keystroke over a
// catalogue of 20,000 entries.
#include "data/db/garden_database.h"
#include "data/services/plots/plot_card_queries.h"
#include "data/services/plots/plot_quick_add_service.h"
#include "data/tables/crops_table.h"
#include "data/tables/planting_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/zones_table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace vd;

namespace {

using PlotsBenchClock = std::chrono::steady_clock;

// Turns the time since `start` into fractional seconds; the callers add these up over the passes
// and convert to milliseconds only when the counters are set.
double plotsSecondsSince(PlotsBenchClock::time_point start) {
    return std::chrono::duration<double>(PlotsBenchClock::now() - start).count();
}

void BM_PlotCardsAfterAPlantingWrite(benchmark::State& state) {
    // With five plantings to a plot this makes 1,000 plantings and as many planting_zones rows,
    // which is what the cards' query and the floor both have to go through.
    constexpr int kPlots = 200;
    QTemporaryDir dir;
    GardenDatabase db(dir.filePath(QStringLiteral("garden.sqlite")));
    // A single transaction spares a commit per row. Parents go in before the rows that name them:
    // profile, place, crop, variety, then each plot ahead of its plantings.
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u')"));
        db.execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
        db.crops().insert(CropsCompanion{.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        db.varieties().insert(VarietiesCompanion{
            .id = QStringLiteral("roma"), .cropId = QStringLiteral("tom"), .name = QStringLiteral("Roma")});
        for (int z = 0; z < kPlots; ++z) {
            const QString plot = QStringLiteral("z%1").arg(z);
            db.zones().insert(ZonesCompanion{
                .id = plot, .propertyId = QStringLiteral("home"), .name = QStringLiteral("Bed %1").arg(z)});
            for (int p = 0; p < 5; ++p) {
                const QString id = QStringLiteral("p%1-%2").arg(z).arg(p);
                // Within a plot the five plantings differ in start date by one second each and in
                // quantity from 1 to 5, so no two of them are alike.
                db.plantings().insert(
                    PlantingsCompanion{.id = id,
                                       .varietyId = QStringLiteral("roma"),
                                       .propertyId = QStringLiteral("home"),
                                       .zoneId = plot,
                                       .startedMethod = StartedMethod::directSow,
                                       .startedDate = QDateTime::fromSecsSinceEpoch(1'700'000'000 + p),
                                       .quantity = p + 1});
                // The floor's query reaches a planting through this link row and not through the
                // planting's own zoneId, so without it the planting would be missing there.
                db.plantingZones().insert(PlantingZonesCompanion{.plantingId = id, .zoneId = plot});
            }
        }
    });
    PlotCardQueries queries(db);
    double cardSeconds = 0, floorSeconds = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        // The write comes before the clock starts, so its cost stays out of both counters. The
        // quantity runs 1 to 7 and round again with `n`, so it differs from one pass to the next:
        // pass 6 writes 7, pass 7 writes 1.
        db.plantings().update(PlantingsCompanion{.quantity = n % 7 + 1}, QStringLiteral("id = 'p0-0'"));
        const auto start = PlotsBenchClock::now();
        const auto previews = queries.previews();
        // Adding up the lengths makes use of every preview text, so the compiler can't drop the
        // work of building them, and the texts count towards the cards' time.
        std::size_t texts = 0;
        for (const auto& [id, plantings] : previews)
            texts += PlotCardQueries::previewText(plantings).size();
        benchmark::DoNotOptimize(texts);
        cardSeconds += plotsSecondsSince(start);
        // Checked after the time is taken. Every plot was given plantings, so the result must hold
        // one group per plot; a fast answer with fewer would measure the wrong thing.
        if (previews.size() != std::size_t(kPlots))
            state.SkipWithError("a plot card lost its plantings");
        // The floor: the same rows read raw, without grouping or texts.
        const auto floorStart = PlotsBenchClock::now();
        const auto rows =
            db.select(QStringLiteral("SELECT pz.zone_id, p.quantity, c.name, v.name FROM planting_zones pz "
                                     "JOIN plantings p ON p.id = pz.planting_id JOIN varieties v ON "
                                     "v.id = p.variety_id JOIN crops c ON c.id = v.crop_id WHERE p.status "
                                     "!= 'archived'"));
        benchmark::DoNotOptimize(rows.size());
        floorSeconds += plotsSecondsSince(floorStart);
        ++n;
    }
    // Total seconds over the number of passes, in milliseconds: 0.4 s over 20 passes gives 20 ms,
    // which also sets under_50ms to 1.
    state.counters["cards_ms"] = cardSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? cardSeconds / floorSeconds : 0;
    state.counters["under_50ms"] = cardSeconds * 1e3 / n < 50 ? 1 : 0;
}
// The loop is never paused, so the time the library itself prints includes the write and the
// floor; the cards' own cost is in the counters. The fixed count also keeps `n` above zero for the
// divisions.
BENCHMARK(BM_PlotCardsAfterAPlantingWrite)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QuickAddFilteringPerKeystroke(benchmark::State& state) {
    constexpr int kEntries = 20'000;
    std::vector<CatalogEntry> entries;
    entries.reserve(kEntries);
    // Four entries in a row share a crop, giving 5,000 crops. Entry 5 becomes crop c1 with variety
    // c1-v1, named "Variety 5"; the first of each four has no variety name.
    for (int i = 0; i < kEntries; ++i)
        entries.push_back(
            CatalogEntry{.cropId = QStringLiteral("c%1").arg(i / 4),
                         .varietyId = QStringLiteral("c%1-v%2").arg(i / 4).arg(i % 4),
                         .cropName = QStringLiteral("Crop %1").arg(i / 4),
                         .varietyName = i % 4 == 0 ? QString() : QStringLiteral("Variety %1").arg(i),
                         .latinName = QStringLiteral("Planta %1").arg(i / 4),
                         .perennial = i % 8 == 0});
    // Grouped once, outside the clock, so a keystroke pays for the search alone.
    const auto groups = PlotQuickAddService::groupByCrop(entries);
    // Lowercased ahead of time, so the floor is left with a plain, case-sensitive substring test;
    // this works because the typed text is in lower case too.
    std::vector<QString> labels;
    for (const auto& e : entries)
        labels.push_back(e.label().toLower());
    const QString typed = QStringLiteral("crop 12");
    double filterSeconds = 0, floorSeconds = 0;
    int letters = 0;
    for (auto _ : state) {
        // Each prefix stands for one keystroke, from "c" to "crop 12": seven a pass and 35 over
        // the five passes. The empty query is not measured.
        for (int len = 1; len <= typed.size(); ++len) {
            const QString query = typed.left(len);
            const auto start = PlotsBenchClock::now();
            const auto hits = PlotQuickAddService::search(groups, query, false);
            benchmark::DoNotOptimize(hits.size());
            filterSeconds += plotsSecondsSince(start);
            const auto floorStart = PlotsBenchClock::now();
            int raw = 0;
            // The floor scans all the labels afresh for every prefix and only counts the matches,
            // building no result list.
            for (const auto& label : labels)
                raw += label.contains(query) ? 1 : 0;
            benchmark::DoNotOptimize(raw);
            floorSeconds += plotsSecondsSince(floorStart);
            ++letters;
        }
    }
    state.counters["ms_per_keystroke"] = filterSeconds * 1e3 / letters;
    state.counters["floor_ms"] = floorSeconds * 1e3 / letters;
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? filterSeconds / floorSeconds : 0;
    // This judges the mean over all prefixes, so one slow prefix can be hidden by quicker ones.
    state.counters["under_16ms"] = filterSeconds * 1e3 / letters < 16 ? 1 : 0;
}
BENCHMARK(BM_QuickAddFilteringPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
