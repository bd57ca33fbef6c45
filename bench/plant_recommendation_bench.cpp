// Ten suggestions over 3,000 crops and 10,000 plantings, against raw prepared reads of the rows the
// gathering reads (crops, default varieties, what grows, plots, ratings, wishlist).
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/recommendation/plant_recommendation_service.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/zones_table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kCrops = 3000;
constexpr int kPlantRecommendationPlantings = 10'000;

struct Catalogue {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
    Catalogue() {
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u')"));
            db.execute(
                QStringLiteral("INSERT INTO properties (id, user_profile_id, name, hardiness_zone, "
                               "chill_hours_mean_annual, heat_days_mean_annual, climate_stats_computed_at) "
                               "VALUES ('home', 'u', 'Home', '7b', 800, 40, 4102444800)"));
            for (int z = 0; z < 40; ++z)
                db.zones().insert(ZonesCompanion{.id = QStringLiteral("z%1").arg(z),
                                                 .propertyId = QStringLiteral("home"),
                                                 .name = QStringLiteral("Bed %1").arg(z),
                                                 .soilType = z % 2 ? SoilType::loam : SoilType::clay});
            const PlantUse uses[] = {PlantUse::vegetable, PlantUse::fruit, PlantUse::herb,
                                     PlantUse::ornamental};
            for (int c = 0; c < kCrops; ++c) {
                const QString id = QStringLiteral("c%1").arg(c);
                db.crops().insert(CropsCompanion{.id = id,
                                                 .name = QStringLiteral("Crop %1").arg(c),
                                                 .latinName = QStringLiteral("Genus%1 species").arg(c % 150),
                                                 .plantUse = uses[c % 4],
                                                 .isPerennial = c % 5 == 0});
                db.varieties().insert(
                    VarietiesCompanion{.id = id + QStringLiteral("-v"),
                                       .cropId = id,
                                       .name = QStringLiteral("Unspecified"),
                                       .daysToMaturity = 50 + c % 100,
                                       .idealTemp = QStringLiteral("60-85 F"),
                                       .isDefault = true,
                                       .hardinessZoneMin = QStringLiteral("%1a").arg(3 + c % 8),
                                       .soilTexture = QStringLiteral("loam")});
            }
            for (int i = 0; i < kPlantRecommendationPlantings; ++i)
                db.plantings().insert(PlantingsCompanion{
                    .id = QStringLiteral("p%1").arg(i),
                    .varietyId = QStringLiteral("c%1-v").arg(i % 400),
                    .propertyId = QStringLiteral("home"),
                    .startedMethod = StartedMethod::directSow,
                    .startedDate = QDateTime::fromSecsSinceEpoch(1'700'000'000 + i * 3600LL),
                    .status = i % 10 == 0 ? PlantingStatus::archived : PlantingStatus::active});
        });
    }
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

double plantRecommendationRawReadSeconds(GardenDatabase& db) {
    static const char* const kQueries[] = {
        "SELECT * FROM crops",
        "SELECT * FROM varieties WHERE is_default = 1",
        "SELECT c.id, c.name, c.plant_use, c.habit, v.ripening_season, v.pollination_note FROM plantings p "
        "JOIN varieties v ON v.id = p.variety_id JOIN crops c ON c.id = v.crop_id WHERE p.status = 'active'",
        "SELECT * FROM zones WHERE property_id = 'home' OR property_id IS NULL",
        "SELECT r.rating, c.id, c.latin_name FROM planting_year_ratings r JOIN plantings p ON p.id = "
        "r.planting_id "
        "JOIN varieties v ON v.id = p.variety_id JOIN crops c ON c.id = v.crop_id",
        "SELECT DISTINCT v.crop_id FROM wishlist_items w JOIN varieties v ON v.id = w.variety_id",
    };
    auto conn = db.connection();
    std::lock_guard lock(conn->mutex());
    const auto start = std::chrono::steady_clock::now();
    std::int64_t bytes = 0;
    for (const char* sql : kQueries) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(conn->handle(), sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                bytes += sqlite3_column_bytes(stmt, i);
        sqlite3_finalize(stmt);
    }
    benchmark::DoNotOptimize(bytes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

PlantRecommendationService service(GardenDatabase& db) {
    return PlantRecommendationService(
        db, FrostDateService(), [] { return QMap<QString, CropNutrition>(); },
        [](const ClimateBackfillRequest&) {});
}

void BM_PlantRecommendTen(benchmark::State& state) {
    auto& c = catalogue();
    auto s = service(c.db);
    double floor = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.recommend(10, false));
        floor += plantRecommendationRawReadSeconds(c.db);
    }
    state.counters["floor_ms"] = benchmark::Counter(floor * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlantRecommendTen)->Unit(benchmark::kMillisecond);

// The gathering alone against the raw reads of the same rows in the same run.
void BM_PlantRecommendGather(benchmark::State& state) {
    auto& c = catalogue();
    auto s = service(c.db);
    double gather = 0;
    double floor = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(s.gather(false));
        gather += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        floor += plantRecommendationRawReadSeconds(c.db);
    }
    state.counters["ratio_to_raw"] = floor > 0 ? gather / floor : 0;
}
BENCHMARK(BM_PlantRecommendGather)->Unit(benchmark::kMillisecond);

} // namespace
