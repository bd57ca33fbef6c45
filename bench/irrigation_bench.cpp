// The irrigation advice for a whole place, warm (the ET series cached, one request when cold),
// against raw prepared reads of the same rows; and one keystroke in the zone editor of a place
// with 2,000 plots and 10,000 plantings.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/services/irrigation/public/irrigation_unit.h"
#include "data/services/weather/climate_normals_service.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/weather_samples_table.h"
#include "features/irrigation/zone_irrigation_screen.h"
#include "l10n/localization_scope.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "weather_place.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

// Zones and hand-watered plantings are each one unit of advice, so the place in the advice
// benchmark has 50 + 300 = 350 units.
constexpr int kIrrigationBenchZones = 50;
constexpr int kIrrigationPlantingUnits = 300;
constexpr double kIrrigationLat = bench::WeatherPlace::kLat, kIrrigationLon = bench::WeatherPlace::kLon;

// Fills the base's database in one transaction, parents before children: crop, variety, zones and
// plots come before the plantings that refer to them. The two arguments size the place for each
// benchmark, and `plots` may be 0.
struct IrrigatedPlace : bench::WeatherPlace {
    IrrigatedPlace(int plots, int plantings) {
        db.transaction([&] {
            addPlaceAndSamples();
            db.execute(QStringLiteral(
                "INSERT INTO crops (id, name, plant_use) VALUES ('c', 'Tomato', 'vegetable')"));
            db.execute(
                QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('v', 'c', 'Brandywine')"));
            for (int z = 0; z < kIrrigationBenchZones; ++z)
                db.execute(
                    QStringLiteral("INSERT INTO irrigation_zones (id, property_id, name, irrigation_type, "
                                   "irrigation_minutes_per_run, irrigation_runs_per_week) VALUES "
                                   "(?, 'home', ?, 'drip', 20, 3)"),
                    {QStringLiteral("z%1").arg(z), QStringLiteral("Zone %1").arg(z)});
            for (int i = 0; i < plots; ++i)
                db.execute(
                    QStringLiteral("INSERT INTO zones (id, property_id, name, kind, width_ft, length_ft) "
                                   "VALUES (?, 'home', ?, 'bed', 4, 10)"),
                    {QStringLiteral("plot%1").arg(i), QStringLiteral("Bed %1").arg(i)});
            // The first 300 plantings have their own irrigation and no plot; later ones have no
            // irrigation type and are dealt over the plots in turn. With 2,000 plots, planting 300
            // goes to plot300 and planting 2000 to plot0. Testing `plots == 0` first keeps the
            // remainder from dividing by zero.
            for (int i = 0; i < plantings; ++i)
                db.execute(
                    QStringLiteral("INSERT INTO plantings (id, variety_id, property_id, started_method, "
                                   "started_date, irrigation_type, irrigation_minutes_per_run, "
                                   "irrigation_runs_per_week, zone_id) VALUES (?, 'v', 'home', "
                                   "'directSow', ?, ?, 15, 2, ?)"),
                    {QStringLiteral("pl%1").arg(i), now.toSecsSinceEpoch() - 30 * 86'400,
                     i < kIrrigationPlantingUnits ? SqlValue(QStringLiteral("handWater")) : SqlValue{},
                     i < kIrrigationPlantingUnits || plots == 0
                         ? SqlValue{}
                         : SqlValue(QStringLiteral("plot%1").arg(i % plots))});
        });
    }
};

// What a caller reads and computes for every unit of the place.
int advisePlace(GardenDatabase& db) {
    // The result is dereferenced at once, so the place 'home' must exist before this is called.
    const auto property = *db.properties().findById(QStringLiteral("home"));
    const auto zones = db.irrigationZones().select(QStringLiteral("\"property_id\" = 'home'"));
    // The filter leaves out plantings without an irrigation type, since they are not units of
    // their own. The label is a constant because every planting is of the one variety, which saves
    // a lookup.
    std::vector<LabelledPlanting> labelled;
    for (auto& planting :
         db.plantings().select(QStringLiteral("\"status\" = 'active' AND \"irrigation_type\" IS NOT NULL")))
        labelled.push_back({QStringLiteral("Brandywine"), std::move(planting)});
    // The cutoff is seven days before the clock time of the call, not before the fixture's `now`.
    const auto samples = WeatherSampleRepository(db).forProperty(QStringLiteral("home"),
                                                                 QDateTime::currentDateTime().addDays(-7));
    // The daily totals are computed once and shared by all units; doing this inside the loop would
    // repeat it 350 times.
    const auto aggregates = aggregateAmbientDaily(samples);
    const auto units = enumerateIrrigationUnits(zones, labelled, property, {});
    // The advisor is new on every call, so whatever a warm pass reuses must be kept outside it.
    IrrigationAdvisor advisor(&db);
    int advised = 0;
    // Only units that yield advice are counted, which lets the caller check that the whole place
    // was covered.
    for (const auto& unit : units)
        if (advisor.compute(aggregates, unit.config, DroughtLevel::none, QStringLiteral("5a"), kIrrigationLat,
                            kIrrigationLon, 1.05, 3.0))
            ++advised;
    return advised;
}

// Times six plain reads, including the wait for the lock and the preparing of each statement. It
// returns seconds, which the caller adds up over its passes.
double irrigationRawReadSeconds(GardenDatabase& db) {
    const auto start = std::chrono::steady_clock::now();
    const char* statements[] = {
        "SELECT * FROM properties WHERE id = 'home'",
        "SELECT * FROM irrigation_zones WHERE property_id = 'home'",
        "SELECT * FROM plantings WHERE status = 'active' AND irrigation_type IS NOT NULL",
        "SELECT * FROM weather_samples WHERE property_id = 'home' ORDER BY sampled_at DESC",
        "SELECT * FROM kv_cache WHERE key LIKE 'et_series_%'",
        "SELECT * FROM user_profile",
    };
    std::int64_t sink = 0;
    auto connection = db.connection();
    {
        // The inner block releases the lock before the elapsed time is taken.
        std::lock_guard lock(connection->mutex());
        sqlite3* handle = connection->handle();
        for (const char* sql : statements) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
            // Asking for the byte length makes SQLite turn a number into text first, so numeric
            // columns are not just skipped over.
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    sink += sqlite3_column_bytes(stmt, c);
            sqlite3_finalize(stmt);
        }
    }
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// With no plots and 300 plantings, every planting is a unit. The untimed first pass fills the
// caches and the loop then measures warm passes.
void BM_IrrigationAdviceForAPlace(benchmark::State& state) {
    IrrigatedPlace place(0, kIrrigationPlantingUnits);
    // Clears what an earlier benchmark in the same process may have cached, so that the first pass
    // really is cold.
    ClimateNormalsService::clearCache();
    if (advisePlace(place.db) != kIrrigationBenchZones + kIrrigationPlantingUnits) { // cold: fills the cache
        state.SkipWithError("not every unit was advised");
        return;
    }
    // Taken after the cold pass and before the loop, this is the baseline that is subtracted at
    // the end. A warm run that sends nothing reports `warm_requests` as 0.
    const int coldRequests = place.server.count(QStringLiteral("/v1/forecast"));
    double passSeconds = 0, floorSeconds = 0;
    int passes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(advisePlace(place.db));
        passSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The raw read runs inside the loop, so the library's own time per iteration covers both.
        // The advice alone is in `ms_per_pass`, to be set against `floor_ms`.
        floorSeconds += irrigationRawReadSeconds(place.db);
        ++passes;
    }
    state.counters["ms_per_pass"] = passSeconds * 1e3 / passes;
    state.counters["floor_ms"] = floorSeconds * 1e3 / passes;
    state.counters["cold_requests"] = coldRequests;
    state.counters["warm_requests"] = place.server.count(QStringLiteral("/v1/forecast")) - coldRequests;
}
BENCHMARK(BM_IrrigationAdviceForAPlace)->Unit(benchmark::kMillisecond)->Iterations(10);

// Measures a key from the insert to the finished repaint. Building the place, opening the screen
// and clearing the field stay outside the measured time.
void BM_ZoneEditorKeystroke(benchmark::State& state) {
    IrrigatedPlace place(2'000, 10'000);
    LocalizationScope::install(QStringLiteral("en"));
    // The path is copied so that the override can capture it by value. The container opens its own
    // database object on the file that the fixture has filled.
    const QString path = place.path;
    ProviderContainer container(std::vector<ProviderOverride>{
        databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); })});
    // The screen holds a pointer to the container and is declared after it, so it is destroyed
    // first.
    ZoneIrrigationScreen screen({.propertyId = QStringLiteral("home"), .zoneId = QStringLiteral("z0")},
                                &container);
    screen.resize(1280, 800);
    screen.show();
    // Handles the pending events so that the editor can load; the field is looked up by name only
    // afterwards.
    QCoreApplication::processEvents();
    auto* minutes = screen.findChild<QLineEdit*>(QStringLiteral("minutesField"));
    if (!minutes) {
        state.SkipWithError("the editor did not load");
        return;
    }
    minutes->setFocus();
    double seconds = 0;
    int keys = 0;
    for (auto _ : state) {
        // Each pass starts from an empty field, and the events caused by clearing it are handled
        // before the clock starts.
        minutes->clear();
        QCoreApplication::processEvents();
        // Two keys are typed, so the field reads "4" and then "45". Five passes give ten timed
        // keys, and the average is taken per key, not per pass.
        for (const QChar c : QStringLiteral("45")) {
            const auto start = std::chrono::steady_clock::now();
            minutes->insert(QString(c));
            // Runs the work that the edit has queued while the clock is still going. `repaint()`
            // then paints at once, where `update()` would only schedule it.
            QCoreApplication::processEvents();
            screen.repaint();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++keys;
        }
    }
    state.counters["ms_per_key"] = seconds * 1e3 / keys;
    LocalizationScope::clear();
}
BENCHMARK(BM_ZoneEditorKeystroke)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
