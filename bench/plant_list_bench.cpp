// The Plants tab's first paint on an empty garden, on 20,000 plantings and on 200,000 (ten times
// the soak garden), on a file the program has open: from building the tab until its first tiles
// are painted, and the process's peak memory meanwhile. In the same run: the empty file's paint,
// and the floor, the rows the tab reads stepped once through raw prepared statements (the tiles
// counted by variety and status, the first window's plantings with their variety and crop, and
// their plot names).
#include "data/db/connection.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "data/services/dashboard/dashboard_snapshot.h"
#include "data/services/plants/planting_queries.h"
#include "features/plants/plant_list_model.h"
#include "features/plants/plant_list_screen.h"
#include "first_paint.h"
#include "l10n/localization_scope.h"
#include "peak_resident.h"
#include "raw_rows.h"
#include "synthetic/bulk_insert.h"

#include <QListView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kPlantListBenchCrops = 200;
constexpr int kPlantListBenchPlots = 40;

// One place; 200 crops of three varieties (600, as the soak garden uses); plantings three in five
// active, one planned, one archived, each on a plot.
struct PlantListBenchGarden {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));

    explicit PlantListBenchGarden(int plantings) {
        GardenDatabase db(path);
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3* h = connection->handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(h,
                     "INSERT INTO user_profile (id, display_name) VALUES ('u', 'Bench');"
                     "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')",
                     nullptr, nullptr, nullptr);
        BulkInsert plot(h, "INSERT INTO zones (id, property_id, name) VALUES (?, 'home', ?)");
        for (int z = 0; z < kPlantListBenchPlots; ++z)
            plot.text(1, "z" + QByteArray::number(z)).text(2, "Bed " + QByteArray::number(z)).run();
        BulkInsert crop(h, "INSERT INTO crops (id, name) VALUES (?, ?)");
        BulkInsert variety(h, "INSERT INTO varieties (id, crop_id, name) VALUES (?, ?, ?)");
        for (int c = 0; c < kPlantListBenchCrops; ++c) {
            const QByteArray id = "c" + QByteArray::number(c);
            crop.text(1, id).text(2, "Crop " + QByteArray::number(c)).run();
            for (int v = 0; v < 3; ++v)
                variety.text(1, id + "-v" + QByteArray::number(v))
                    .text(2, id)
                    .text(3, "Variety " + QByteArray::number(v))
                    .run();
        }
        static const char* statuses[] = {"active", "active", "active", "planned", "archived"};
        BulkInsert planting(h, "INSERT INTO plantings (id, variety_id, property_id, location_text, "
                               "started_method, started_date, status, notes) "
                               "VALUES (?, ?, 'home', ?, 'directSow', ?, ?, ?)");
        BulkInsert link(h, "INSERT INTO planting_zones (planting_id, zone_id) VALUES (?, ?)");
        const std::int64_t now = 1'780'000'000;
        for (int i = 0; i < plantings; ++i) {
            const QByteArray id = "p" + QByteArray::number(i);
            const int v = i % (kPlantListBenchCrops * 3);
            planting.text(1, id)
                .text(2, "c" + QByteArray::number(v / 3) + "-v" + QByteArray::number(v % 3))
                .text(3, "Row " + QByteArray::number(i % 12))
                .integer(4, now - i * 3600LL)
                .text(5, statuses[i % 5])
                .text(6, "Sown thinly, watered in; keep an eye on slugs.")
                .run();
            link.text(1, id).text(2, "z" + QByteArray::number(i % kPlantListBenchPlots)).run();
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
};

bool plantsTabSettled(PlantListScreen* screen) {
    if (auto* empty = screen->findChild<QWidget*>(QStringLiteral("plantsEmptyState"));
        empty && empty->isVisible())
        return true;
    return screen->model()->rowCount() > 0 &&
           screen->findChild<QListView*>(QStringLiteral("plantList"))->isVisible();
}

double plantsTabFirstPaintSeconds(const QString& path) {
    const auto container = bench::startedContainer(path);
    // The program opens on its home screen, whose counts read the file first: the tab opens on the
    // connection as they leave it.
    benchmark::DoNotOptimize(computeDashboardSnapshot(*container->read(databaseProvider),
                                                      SnapshotScope::single(QStringLiteral("home"))));
    const double seconds = bench::firstPaintSeconds(
        [&](QWidget* window) {
            auto* screen = new PlantListScreen(container.get(), window);
            return screen;
        },
        [](PlantListScreen* screen) { return plantsTabSettled(screen); });
    DataThread::drain();
    return seconds;
}

// The floor: the statements the first paint needs, on the same file, by the shortest means.
double plantsTabFloorSeconds(const QString& path) {
    GardenDatabase db(path);
    // The first window's tiles, found once outside the timing: the varieties read whole, and the
    // part of a tile the window holds, stepped to through the tiles' index.
    QByteArray varieties;
    QByteArray parts;
    const QByteArray place = "(p.property_id = 'home' OR p.property_id IS NULL)";
    const auto windows = PlantingQueries(db).plantListOutline(QStringLiteral("home"), {}).windows();
    if (!windows.empty())
        for (const auto& g : windows.front()) {
            const QByteArray variety = '\'' + g.varietyId.toUtf8() + '\'';
            if (g.whole()) {
                varieties += (varieties.isEmpty() ? "" : ",") + variety;
                continue;
            }
            parts += " UNION ALL SELECT * FROM (SELECT p.rowid FROM plantings AS p INDEXED BY "
                     "idx_plantings_tally WHERE p.variety_id = " +
                     variety + " AND p.status = '" + enumName(g.status).toUtf8() + "' AND " + place +
                     " ORDER BY p.rowid LIMIT " + QByteArray::number(g.take) + " OFFSET " +
                     QByteArray::number(g.skip) + ')';
        }
    if (varieties.isEmpty())
        varieties = "''";
    const QByteArray where = "p.rowid IN (SELECT p.rowid FROM plantings AS p WHERE p.variety_id IN (" +
                             varieties + ") AND " + place + " AND p.status <> 'archived'" + parts + ')';
    const QByteArray outline =
        "SELECT g.variety_id, g.status, g.n FROM (SELECT p.variety_id AS variety_id, p.status AS status, "
        "COUNT(*) AS n, MIN(p.rowid) AS first FROM plantings AS p WHERE (p.property_id = 'home' OR "
        "p.property_id IS NULL) AND p.status <> 'archived' GROUP BY p.variety_id, p.status) AS g "
        "JOIN varieties AS v ON v.id = g.variety_id JOIN crops AS c ON c.id = v.crop_id "
        "ORDER BY c.name, v.name, v.id, g.first";
    const QByteArray rows =
        "SELECT p.*, v.*, c.* FROM plantings AS p JOIN varieties AS v ON v.id = p.variety_id "
        "JOIN crops AS c ON c.id = v.crop_id WHERE " +
        where + " ORDER BY p.rowid";
    const QByteArray plots =
        "SELECT pz.planting_id, z.name FROM planting_zones AS pz JOIN zones AS z ON z.id = "
        "pz.zone_id WHERE pz.planting_id IN (SELECT p.id FROM plantings AS p WHERE " +
        where + ") ORDER BY pz.planting_id, pz.zone_id";
    auto conn = db.connection();
    std::lock_guard lock(conn->mutex());
    sqlite3* handle = conn->handle();
    const auto start = std::chrono::steady_clock::now();
    std::int64_t bytes = bench::stepRawRows(handle, "SELECT EXISTS (SELECT 1 FROM plantings)");
    bytes += bench::stepRawRows(handle, outline.constData());
    bytes += bench::stepRawRows(handle, rows.constData());
    bytes += bench::stepRawRows(handle, plots.constData());
    benchmark::DoNotOptimize(bytes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PlantsTabFirstPaint(benchmark::State& state) {
    const int plantings = static_cast<int>(state.range(0));
    LocalizationScope::install(QStringLiteral("en"));
    PlantListBenchGarden empty(0);
    PlantListBenchGarden garden(plantings);
    plantsTabFirstPaintSeconds(empty.path); // the first screen of the process pays for fonts and styles
    double paint = 0, emptyPaint = 0, floor = 0;
    qint64 peakGrowth = 0;
    int runs = 0;
    for (auto _ : state) {
        emptyPaint += plantsTabFirstPaintSeconds(empty.path);
        floor += plantsTabFloorSeconds(garden.path);
        const qint64 before = residentBytes();
        resetPeakResident();
        const double seconds = plantsTabFirstPaintSeconds(garden.path);
        peakGrowth = std::max(peakGrowth, peakResidentBytes() - before);
        state.SetIterationTime(seconds);
        paint += seconds;
        ++runs;
    }
    state.counters["plantings"] = plantings;
    state.counters["empty_ms"] = emptyPaint * 1e3 / runs;
    state.counters["floor_ms"] = floor * 1e3 / runs;
    state.counters["ratio_to_empty"] = emptyPaint > 0 ? paint / emptyPaint : 0;
    state.counters["ratio_to_floor"] = floor > 0 ? paint / floor : 0;
    state.counters["peak_growth_mb"] = double(peakGrowth) / (1024.0 * 1024.0);
    state.counters["peak_mb"] = double(peakResidentBytes()) / (1024.0 * 1024.0);
    LocalizationScope::clear();
}
BENCHMARK(BM_PlantsTabFirstPaint)
    ->Arg(20'000)
    ->Arg(200'000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
