// The advice lookups over every shipped crop name (disease list, salt tolerance, biologicals), and
// one hydroponic log among 20,000 reminders against a raw prepared insert and update of the same rows.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/reference/seed_file.h"
#include "data/services/advisories/biologicals_advisor.h"
#include "data/services/advisories/crop_salt_tolerance_service.h"
#include "data/services/advisories/public/disease_catalogue.h"
#include "data/services/hydroponics/hydro_service.h"
#include "platform/asset_folder.h"

#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

struct ShippedNames {
    QStringList names;
    std::vector<QStringList> aliases;
    ShippedNames() {
        ScopedAssetRoot root(AssetFolder::sourceFolder());
        const auto top = seed_file::loadObject(QStringLiteral("assets/seed/crops.json"));
        for (const auto& c : top.at("crops")) {
            names << seed_file::text(c.at("name"));
            QStringList a;
            if (c.contains("also_known_as") && c.at("also_known_as").is_string())
                for (const QString& s : seed_file::text(c.at("also_known_as")).split(u','))
                    a << s.trimmed();
            aliases.push_back(a);
        }
    }
};

const ShippedNames& shipped() {
    static const ShippedNames names;
    return names;
}

void BM_DiseasesForShippedNames(benchmark::State& state) {
    const auto& names = shipped().names;
    for (auto _ : state)
        for (const QString& n : names)
            benchmark::DoNotOptimize(diseasesFor(PlantUse::vegetable, n));
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_DiseasesForShippedNames)->Unit(benchmark::kMillisecond);

void BM_SaltToleranceForShippedNames(benchmark::State& state) {
    ScopedAssetRoot root(AssetFolder::sourceFolder());
    const auto& s = shipped();
    CropSaltToleranceService salt;
    salt.forCrop(QStringLiteral("tomato")); // the file read is not the lookup
    for (auto _ : state)
        for (qsizetype i = 0; i < s.names.size(); ++i)
            benchmark::DoNotOptimize(salt.forCrop(s.names[i], s.aliases[static_cast<std::size_t>(i)]));
    state.counters["names"] = static_cast<double>(s.names.size());
}
BENCHMARK(BM_SaltToleranceForShippedNames)->Unit(benchmark::kMillisecond);

void BM_BiologicalsForShippedNames(benchmark::State& state) {
    ScopedAssetRoot root(AssetFolder::sourceFolder());
    const auto& names = shipped().names;
    BiologicalsAdvisor advisor;
    advisor.forCrop(QStringLiteral("tomato"));
    for (auto _ : state)
        for (const QString& n : names)
            benchmark::DoNotOptimize(advisor.forCrop(n));
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_BiologicalsForShippedNames)->Unit(benchmark::kMillisecond);

constexpr int kReminders = 20'000;

struct HydroGarden {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};
    HydroGarden() {
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO crops (id, name) VALUES ('c', 'Lettuce')"));
            db.execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES ('v', 'c', 'Any')"));
            db.execute(QStringLiteral("INSERT INTO plantings (id, variety_id, started_method, started_date, "
                                      "status) VALUES ('p', 'v', 'directSow', 1750000000, 'active')"));
            for (int i = 0; i < kReminders; ++i)
                db.execute(
                    QStringLiteral("INSERT INTO reminders (id, title, scheduled_for, status, notes) "
                                   "VALUES (?, 'Check', 1750000000, ?, ?)"),
                    {QStringLiteral("r%1").arg(i),
                     i % 3 ? QStringLiteral("completed") : QStringLiteral("pending"),
                     i % 100 == 0 ? QStringLiteral("hydro:check:p") : QStringLiteral("[other-%1]").arg(i)});
        });
    }
};

// The floor: the same insert and reminder update through raw prepared statements in one transaction.
double rawLogSeconds(GardenDatabase& db) {
    const auto start = std::chrono::steady_clock::now();
    auto connection = db.connection();
    std::lock_guard lock(connection->mutex());
    sqlite3* h = connection->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO hydro_solution_logs (id, planting_id, logged_at, action, ec, created_at, "
                       "updated_at) VALUES (?, 'p', 1750000000, 'reading', 1.4, 1750000000, 1750000000)",
                       -1, &insert, nullptr);
    const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    sqlite3_bind_text(insert, 1, id.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(
        h,
        "UPDATE reminders SET status = 'completed', completed_at = 1750000000, updated_at = "
        "1750000000 WHERE notes IN ('hydro:check:p', 'hydro:check:p') AND status IN ('pending', "
        "'fired', 'snoozed')",
        -1, &update, nullptr);
    sqlite3_step(update);
    sqlite3_finalize(update);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_HydroAddLogAmongReminders(benchmark::State& state) {
    HydroGarden garden;
    HydroService hydro(garden.db);
    double logSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        hydro.addLog({.plantingId = QStringLiteral("p"),
                      .action = HydroSolutionAction::reading,
                      .loggedAt = QDateTime::fromSecsSinceEpoch(1'750'000'000),
                      .ec = 1.4});
        logSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        floorSeconds += rawLogSeconds(garden.db);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["add_log_ms"] = logSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = logSeconds / floorSeconds;
    state.counters["reminders"] = kReminders;
}
BENCHMARK(BM_HydroAddLogAmongReminders)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
