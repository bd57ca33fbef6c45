#pragma once

// A garden of 10,000 plantings on a database file, the provider scope the plant screens read it
// through, and the floor the plant list's provider benchmarks measure against: a raw prepared
// statement stepping the same joined rows.
#include "data/db/connection.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/zones_table.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "shared/providers/providers.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

namespace vd::bench {

constexpr int kPlantings = 10'000;
constexpr int kCrops = 200;
constexpr int kPlots = 40;

struct Garden {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
    Garden() {
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u')"));
            db.execute(QStringLiteral(
                "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
            for (int z = 0; z < kPlots; ++z)
                db.zones().insert(ZonesCompanion{.id = QStringLiteral("z%1").arg(z),
                                                 .propertyId = QStringLiteral("home"),
                                                 .name = QStringLiteral("Bed %1").arg(z)});
            for (int c = 0; c < kCrops; ++c) {
                db.crops().insert(CropsCompanion{.id = QStringLiteral("c%1").arg(c),
                                                 .name = QStringLiteral("Crop %1").arg(c)});
                for (int v = 0; v < 3; ++v)
                    db.varieties().insert(VarietiesCompanion{.id = QStringLiteral("c%1-v%2").arg(c).arg(v),
                                                             .cropId = QStringLiteral("c%1").arg(c),
                                                             .name = QStringLiteral("Variety %1").arg(v)});
            }
            for (int i = 0; i < kPlantings; ++i) {
                const QString id = QStringLiteral("p%1").arg(i);
                db.plantings().insert(PlantingsCompanion{
                    .id = id,
                    .varietyId = QStringLiteral("c%1-v%2").arg(i % kCrops).arg(i % 3),
                    .propertyId = QStringLiteral("home"),
                    .locationText = QStringLiteral("Spot %1").arg(i),
                    .startedMethod = StartedMethod::directSow,
                    .startedDate = QDateTime::fromSecsSinceEpoch(1'700'000'000 + i * 3600LL),
                    .status = i % 10 == 0 ? PlantingStatus::archived : PlantingStatus::active});
                db.execute(QStringLiteral("INSERT INTO planting_zones (planting_id, zone_id) VALUES (?, ?)"),
                           {id, QStringLiteral("z%1").arg(i % kPlots)});
            }
        });
        QCoreApplication::processEvents();
    }
};

inline std::unique_ptr<ProviderContainer> containerOn(const QString& path) {
    return std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
        activePropertyIdProvider.overrideWithValue(std::optional<QString>(QStringLiteral("home")))});
}

// Lets the providers' queries on the data thread land, and the rebuilds they bring run.
inline void settle(ProviderContainer& c) {
    for (int i = 0; i < 3; ++i) {
        DataThread::drain();
        QCoreApplication::processEvents();
        c.flush();
    }
}

// Steps joined planting rows through a raw prepared statement, reading every column once.
// `statuses` is an SQL list such as "'active', 'planned'".
inline double rawJoinedReadSeconds(GardenDatabase& db, const char* statuses) {
    auto conn = db.connection();
    std::lock_guard lock(conn->mutex());
    const QByteArray sql =
        QByteArray("SELECT p.*, v.*, c.* FROM plantings p JOIN varieties v ON v.id = p.variety_id "
                   "JOIN crops c ON c.id = v.crop_id WHERE p.status IN (") +
        statuses + ") AND (p.property_id = 'home' OR p.property_id IS NULL) ORDER BY c.name, v.name";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(conn->handle(), sql.constData(), -1, &stmt, nullptr);
    const auto start = std::chrono::steady_clock::now();
    std::int64_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            bytes += sqlite3_column_bytes(stmt, i);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(bytes);
    sqlite3_finalize(stmt);
    return seconds;
}

} // namespace vd::bench
