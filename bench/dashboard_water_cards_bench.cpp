// The dashboard's irrigation card on a place with 200 watered units, warm (the ET series cached,
// one request when cold), against raw prepared reads of the same rows; and how often each water
// card's provider recomputes while a 1,000-row import lands (once: the changes coalesce).
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/dashboard/irrigation_card_service.h"
#include "data/services/weather/climate_normals_service.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/dashboard_water_providers.h"
#include "shared/providers/database_provider.h"
#include "weather_place.h"

#include <QCoreApplication>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

// Builds one place whose watered units are half irrigation zones and half plantings with
// irrigation of their own, then measures the water cards on it. The first benchmark empties the
// caches, computes the card once to fill them, checks that every unit came back, and times further
// computations next to a direct read of the rows. The second listens to three card providers at
// once and compares their build counts before and after an import. Both use the same place, and
// the imported rows remain in it.
constexpr int kZones = 100;
constexpr int kPlantingUnits = 100;
constexpr int kZonedPlantings = 2'000;

// The base is constructed first, so its clock, database and server are ready when this constructor
// fills in the garden.
struct WateredPlace : bench::WeatherPlace {
    WateredPlace() {
        // Started 30 days ago with varieties that take 80 days, so the plantings are 50 days short
        // of maturity.
        const std::int64_t started = now.toSecsSinceEpoch() - 30 * 86'400;
        db.transaction([&] {
            // Comes first because the rows below name the property 'home', which this constructor
            // does not insert itself.
            addPlaceAndSamples();
            // Odd numbers are tomatoes and even ones beans, ten crops of each, with one variety
            // per crop under the same number.
            for (int c = 0; c < 20; ++c) {
                db.execute(
                    QStringLiteral("INSERT INTO crops (id, name, plant_use) VALUES (?, ?, 'vegetable')"),
                    {QStringLiteral("c%1").arg(c),
                     c % 2 ? QStringLiteral("Tomato") : QStringLiteral("Bean")});
                db.execute(
                    QStringLiteral("INSERT INTO varieties (id, crop_id, name, days_to_maturity) VALUES "
                                   "(?, ?, ?, 80)"),
                    {QStringLiteral("v%1").arg(c), QStringLiteral("c%1").arg(c),
                     QStringLiteral("V%1").arg(c)});
            }
            // Zones and beds pair up by number: plot7 is watered by z7. Each bed measures 4 by 10
            // feet.
            for (int z = 0; z < kZones; ++z) {
                db.execute(
                    QStringLiteral("INSERT INTO irrigation_zones (id, property_id, name, irrigation_type, "
                                   "irrigation_minutes_per_run, irrigation_runs_per_week) VALUES "
                                   "(?, 'home', ?, 'drip', 20, 3)"),
                    {QStringLiteral("z%1").arg(z), QStringLiteral("Zone %1").arg(z)});
                db.execute(
                    QStringLiteral("INSERT INTO zones (id, property_id, name, kind, irrigation_zone_id, "
                                   "width_ft, length_ft, mulch_type) VALUES (?, 'home', ?, 'bed', ?, 4, "
                                   "10, 'moderate')"),
                    {QStringLiteral("plot%1").arg(z), QStringLiteral("Bed %1").arg(z),
                     QStringLiteral("z%1").arg(z)});
            }
            // The first 100 plantings have their own drip setting and no bed. The other 2,000 have
            // a bed and no irrigation type, 20 to a bed: pl100 goes to plot0 and pl2099 to plot99.
            // As 100 is a multiple of 20, a bed holds a single variety.
            for (int i = 0; i < kZonedPlantings + kPlantingUnits; ++i) {
                const bool ownUnit = i < kPlantingUnits;
                db.execute(
                    QStringLiteral("INSERT INTO plantings (id, variety_id, property_id, started_method, "
                                   "started_date, irrigation_type, irrigation_minutes_per_run, "
                                   "irrigation_runs_per_week, zone_id) VALUES (?, ?, 'home', "
                                   "'directSow', ?, ?, 15, 2, ?)"),
                    {QStringLiteral("pl%1").arg(i), QStringLiteral("v%1").arg(i % 20), started,
                     ownUnit ? SqlValue(QStringLiteral("drip")) : SqlValue{},
                     ownUnit ? SqlValue{} : SqlValue(QStringLiteral("plot%1").arg(i % kZones))});
            }
        });
    }
};

WateredPlace& place() {
    // Shared by both benchmarks and built on first use, outside either one's loop.
    static WateredPlace p;
    return p;
}

// The floor: the rows the card reads, stepped once through raw prepared statements.
double rawReadSeconds(GardenDatabase& db) {
    // The start of the last seven days, worked out once and written into the sample query as a
    // plain number.
    const std::string since = std::to_string(QDateTime::currentSecsSinceEpoch() - 7 * 86'400);
    const std::string statements[] = {
        "SELECT * FROM user_profile",
        "SELECT * FROM properties WHERE id = 'home'",
        "SELECT * FROM irrigation_zones WHERE property_id = 'home'",
        "SELECT * FROM zones WHERE property_id = 'home'",
        "SELECT * FROM plantings WHERE status = 'active' AND (property_id = 'home' OR property_id IS NULL)",
        "SELECT * FROM varieties",
        "SELECT * FROM crops",
        "SELECT * FROM weather_samples WHERE property_id = 'home' AND sampled_at >= " + since,
        "SELECT * FROM drought_sync_state",
        "SELECT * FROM kv_cache WHERE key LIKE 'et_series_%'",
    };
    // The statement texts are already built by now, so the floor covers fetching the connection,
    // waiting for its lock, and preparing and stepping the statements.
    const auto start = std::chrono::steady_clock::now();
    std::int64_t sink = 0;
    auto connection = db.connection();
    {
        std::lock_guard lock(connection->mutex());
        sqlite3* handle = connection->handle();
        for (const auto& sql : statements) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr);
            // Asking for the byte length makes SQLite produce each value, and numbers are turned
            // into text for it, so this floor costs more than stepping the rows alone.
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    sink += sqlite3_column_bytes(stmt, c);
            sqlite3_finalize(stmt);
        }
    }
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_IrrigationCardWarm(benchmark::State& state) {
    auto& p = place();
    // Emptied together with the stored series below, so that the next computation starts cold even
    // if something in this process has filled the caches before.
    ClimateNormalsService::clearCache();
    p.db.execute(QStringLiteral("DELETE FROM kv_cache WHERE key LIKE 'et_series_%'"));
    // The server's count runs on for as long as the place lives, so requests are measured as
    // differences from this reading.
    const int before = p.server.count(QStringLiteral("/v1/forecast"));
    const auto cold = IrrigationCardService(p.db).compute(); // fills the cache
    // Both kinds of unit have to be there, 100 zones plus 100 plantings, or the timings would
    // describe a smaller card than intended.
    if (cold.units.size() != kZones + kPlantingUnits) {
        state.SkipWithError("not every unit was advised");
        return;
    }
    const int coldRequests = p.server.count(QStringLiteral("/v1/forecast")) - before;
    double cardSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A new service object for each pass, so what makes the pass warm is state kept outside
        // the object.
        benchmark::DoNotOptimize(IrrigationCardService(p.db).compute());
        cardSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        floorSeconds += rawReadSeconds(p.db);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["card_ms"] = cardSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = cardSeconds / floorSeconds;
    state.counters["cold_requests"] = coldRequests;
    // What the loop itself requested. If the count stood at 0, the cold run made it 1 and it is
    // still 1 here, the result is 0: every pass was served without a forecast request.
    state.counters["warm_requests"] = p.server.count(QStringLiteral("/v1/forecast")) - before - coldRequests;
}
BENCHMARK(BM_IrrigationCardWarm)->Unit(benchmark::kMillisecond)->Iterations(10);

// Builds of each water card's provider while 1,000 plantings land in one transaction.
void BM_WaterCardsRecomputeOncePerImport(benchmark::State& state) {
    auto& p = place();
    double irrigation = 0, rainfed = 0, fertigation = 0;
    int batch = 0;
    for (auto _ : state) {
        const QString path = p.path;
        // Fresh for each iteration, so all three providers begin unbuilt, on their own database
        // object for the place's file.
        ProviderContainer container(
            {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); })});
        // The three subscriptions stay in scope to the end of the iteration, so the cards are all
        // listened to while the import lands.
        auto a = container.listen(
            irrigationUnitsProvider, [](const AsyncValue<IrrigationCardData>&) {}, true);
        auto b = container.listen(
            rainfedPlantsProvider, [](const AsyncValue<std::vector<RainfedPlant>>&) {}, true);
        auto c = container.listen(
            fertigationRefillsProvider, [](const AsyncValue<std::vector<FertigationRefill>>&) {}, true);
        // Returns as soon as none of the three is loading. Otherwise it gives up quietly after 400
        // rounds, each of them a 5 ms sleep plus up to about 20 ms of events, or some ten seconds
        // in all.
        auto settle = [&] {
            for (int i = 0; i < 400; ++i) {
                if (!container.readAsync(irrigationUnitsProvider).isLoading() &&
                    !container.readAsync(rainfedPlantsProvider).isLoading() &&
                    !container.readAsync(fertigationRefillsProvider).isLoading())
                    return;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(5);
            }
        };
        settle();
        // Takes the common provider base, so one helper serves three providers with different
        // value types. The element must already exist, which the subscriptions above see to.
        auto builds = [&](const ProviderBase& provider) {
            return container.existingElement(provider)->buildCount();
        };
        // Read once the first load is over, so that only builds caused by the import are counted.
        const int i0 = builds(irrigationUnitsProvider), r0 = builds(rainfedPlantsProvider),
                  f0 = builds(fertigationRefillsProvider);
        // Keeps ids unique between iterations, as earlier imports are not removed.
        ++batch;
        // All the rows go into one existing bed, so the import adds plantings but no new watered
        // unit.
        p.db.transaction([&] {
            for (int i = 0; i < 1000; ++i)
                p.db.execute(
                    QStringLiteral("INSERT INTO plantings (id, variety_id, started_method, started_date, "
                                   "property_id, zone_id) VALUES (?, 'v1', 'directSow', 0, 'home', "
                                   "'plot1')"),
                    {QStringLiteral("import-%1-%2").arg(batch).arg(i)},
                    {TableUpdate{QStringLiteral("plantings"), UpdateKind::insert}});
        });
        // Gives the change notice time to arrive before settle looks; a provider that has not been
        // told yet does not count as loading.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        settle();
        irrigation += builds(irrigationUnitsProvider) - i0;
        rainfed += builds(rainfedPlantsProvider) - r0;
        fertigation += builds(fertigationRefillsProvider) - f0;
    }
    // Averages over the iterations: 1 means the whole import cost that card a single rebuild.
    const double n = static_cast<double>(state.iterations());
    state.counters["irrigation_recomputes"] = irrigation / n;
    state.counters["rainfed_recomputes"] = rainfed / n;
    state.counters["fertigation_recomputes"] = fertigation / n;
}
BENCHMARK(BM_WaterCardsRecomputeOncePerImport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
