// The diet manager's load of 1,000 birds with 30,000 events, against raw prepared reads of those
// rows; and the poultry and livestock suggestions over 5,000 birds and 2,000 animals.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/animals/animal_feed_service.h"
#include "data/services/recommendation/livestock_recommendation_service.h"
#include "data/services/recommendation/poultry_recommendation_service.h"
#include "synthetic/bulk_insert.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

struct FedFarm {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};

    FedFarm(int birds, int eventsPerBird, int animals) {
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3* h = connection->handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        const std::int64_t base = QDateTime(QDate(2024, 1, 1), QTime(9, 0)).toSecsSinceEpoch();
        sqlite3_exec(
            h,
            "INSERT INTO user_profile (id, notification_default_time, units) VALUES ('me', '08:00', "
            "'imperial'); INSERT INTO properties (id, user_profile_id, name) VALUES ('farm', 'me', 'farm');"
            "INSERT INTO flocks (id, name, property_id) VALUES ('f', 'Layers', 'farm')",
            nullptr, nullptr, nullptr);
        BulkInsert breeds(
            h, "INSERT INTO breeds (id, name, kind, purpose, egg_color_group, eggs_per_year_max, "
               "temperament_group, heritage, bantam_only, bantam_available) VALUES (?, ?, 'chicken', "
               "'Dual purpose', ?, 250, 'calm', 0, 0, 0)");
        for (int i = 0; i < 50; ++i)
            breeds.text(1, QByteArray("b") + QByteArray::number(i))
                .text(2, QByteArray("Breed ") + QByteArray::number(i))
                .text(3, i % 2 ? "brown" : "blue")
                .run();
        BulkInsert stockBreeds(
            h, "INSERT INTO livestock_breeds (id, kind, name, purpose, size_class, temperament, "
               "heritage) VALUES (?, ?, ?, 'Meat', 'small', 'docile', 0)");
        const char* kinds[] = {"goat", "sheep", "pig", "cattle", "rabbit", "donkey", "horse"};
        for (int i = 0; i < 70; ++i)
            stockBreeds.text(1, QByteArray("l") + QByteArray::number(i))
                .text(2, kinds[i % 7])
                .text(3, QByteArray("Stock ") + QByteArray::number(i))
                .run();
        BulkInsert bird(h, "INSERT INTO birds (id, flock_id, breed_id, acquired_date) VALUES (?, 'f', ?, ?)");
        BulkInsert event(
            h, "INSERT INTO bird_events (id, bird_id, event_type, occurred_at, subject) VALUES (?, ?, "
               "?, ?, ?)");
        for (int b = 0; b < birds; ++b) {
            const QByteArray id = QByteArray("bird") + QByteArray::number(b);
            bird.text(1, id).text(2, QByteArray("b") + QByteArray::number(b % 50)).integer(3, base).run();
            for (int e = 0; e < eventsPerBird; ++e)
                event.text(1, id + "-" + QByteArray::number(e))
                    .text(2, id)
                    .text(3, e % 3 ? "weighed" : "feedChanged")
                    .integer(4, base + e * 86400)
                    .text(5, e % 2 ? "grower" : "layer")
                    .run();
        }
        BulkInsert animal(
            h, "INSERT INTO livestock (id, kind, property_id, purpose, acquired_date) VALUES (?, ?, "
               "'farm', 'meat', ?)");
        const char* stock[] = {"goat", "sheep", "pig", "cow", "rabbit"};
        for (int a = 0; a < animals; ++a)
            animal.text(1, QByteArray("a") + QByteArray::number(a))
                .text(2, stock[a % 5])
                .integer(3, base)
                .run();
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
};

template <class F> double feedingSeconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double feedingRawRead(GardenDatabase& db, const char* sql) {
    return feedingSeconds([&] {
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
        double sink = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sink += sqlite3_column_bytes(stmt, c);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sink);
    });
}

void BM_DietScreenLoad(benchmark::State& state) {
    FedFarm farm(1000, 30, 0);
    double pass = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        pass += feedingSeconds([&] {
            const auto rows = AnimalFeedService(farm.db).dietAnimals(
                FeedDomain::bird, QStringLiteral("f"), LivestockKind::other, QStringLiteral("farm"));
            benchmark::DoNotOptimize(rows.size());
        });
        floor += feedingRawRead(farm.db, "SELECT * FROM birds WHERE flock_id = 'f' AND status = 'active'") +
                 feedingRawRead(farm.db, "SELECT * FROM bird_events WHERE event_type = 'feedChanged'");
        ++passes;
    }
    state.counters["ms_per_pass"] = pass * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
}
BENCHMARK(BM_DietScreenLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AnimalSuggestions(benchmark::State& state) {
    FedFarm farm(5000, 0, 2000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PoultryRecommendationService(farm.db)
                                     .recommend(QStringLiteral("chicken"), QStringLiteral("farm"))
                                     .size());
        benchmark::DoNotOptimize(
            LivestockRecommendationService(farm.db).recommend(QStringLiteral("farm")).size());
    }
}
BENCHMARK(BM_AnimalSuggestions)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
