// The crop intelligence report over a year of five-minute weather (105,000 samples) and 2,000
// plantings, against raw prepared statements reading the same figures; and one planting's
// postmortem over three years inside 300,000 samples.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/reports/crop_intelligence_service.h"
#include "data/services/reports/plant_postmortem_service.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"
#include "synthetic/bulk_insert.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kYear = 2025;
constexpr int kReportsPlantings = 2'000;
constexpr int kReportsCrops = 100;
constexpr int kYearSamples = 105'000;
constexpr int kPostmortemSamples = 300'000;
constexpr std::int64_t kReportsDay = 86'400;

std::int64_t yearStart() {
    return propertyDateTime(QDate(kYear, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
}

struct ReportFile {
    QTemporaryDir dir;
    GardenDatabase db{dir.filePath(QStringLiteral("garden.sqlite"))};

    // `samples` readings spread evenly from 1 January of the year over `days` days.
    ReportFile(int samples, int days) {
        db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u', 'Bench')"));
        db.execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
        db.execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name) VALUES ('cabin', 'u', 'Cabin')"));
        const std::int64_t start = yearStart();
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3* handle = connection->handle();
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        {
            BulkInsert crop(handle, "INSERT INTO crops (id, name) VALUES (?, ?)");
            BulkInsert variety(handle, "INSERT INTO varieties (id, crop_id, name) VALUES (?, ?, ?)");
            for (int c = 0; c < kReportsCrops; ++c) {
                const QByteArray id = "c" + QByteArray::number(c);
                crop.text(1, id).text(2, "Crop " + QByteArray::number(c)).run();
                for (int v = 0; v < 3; ++v)
                    variety.text(1, id + "-v" + QByteArray::number(v)).text(2, id).text(3, "Variety").run();
            }
            BulkInsert plot(handle, "INSERT INTO zones (id, property_id, name) VALUES (?, ?, ?)");
            for (int z = 0; z < 40; ++z)
                plot.text(1, "z" + QByteArray::number(z))
                    .text(2, z % 4 ? "home" : "cabin")
                    .text(3, "Bed")
                    .run();
            BulkInsert planting(
                handle, "INSERT INTO plantings (id, variety_id, property_id, started_method, started_date, "
                        "status, archived_at, performance_rating) VALUES (?, ?, ?, 'directSow', ?, ?, ?, ?)");
            BulkInsert disease(handle,
                               "INSERT INTO plant_diseases (id, planting_id, custom_name, first_observed_at) "
                               "VALUES (?, ?, 'Blight', ?)");
            BulkInsert journal(handle,
                               "INSERT INTO journal_entries (id, entry_date, body, linked_entity_type, "
                               "linked_entity_id) VALUES (?, ?, 'note', 'planting', ?)");
            BulkInsert rating(
                handle, "INSERT INTO planting_year_ratings (id, planting_id, year, rating) VALUES (?, ?, ?, "
                        "'good')");
            BulkInsert feed(handle,
                            "INSERT INTO fertilizer_applications (id, target_type, target_id, applied_at, "
                            "lb_n) VALUES (?, 'planting', ?, ?, 0.1)");
            for (int i = 0; i < kReportsPlantings; ++i) {
                const QByteArray id = "p" + QByteArray::number(i);
                // Four in five planted during the year, the rest before it; one in ten archived.
                const std::int64_t started =
                    start + (i % 5 == 0 ? -200 * kReportsDay : (i % 300) * kReportsDay);
                planting.text(1, id).text(2, "c" + QByteArray::number(i % kReportsCrops) + "-v" +
                                                 QByteArray::number(i % 3));
                planting.text(3, i % 10 == 3 ? QByteArrayLiteral("cabin") : QByteArrayLiteral("home"));
                planting.integer(4, started).text(5, i % 10 == 0 ? "archived" : "active");
                if (i % 10 == 0)
                    planting.integer(6, started + 90 * kReportsDay);
                else
                    planting.null(6);
                planting.text(7, i % 3 ? "good" : "poor").run();
                if (i % 4 == 0)
                    disease.text(1, "d" + id).text(2, id).integer(3, started + 30 * kReportsDay).run();
                if (i % 2 == 0)
                    journal.text(1, "j" + id).integer(2, started + 10 * kReportsDay).text(3, id).run();
                if (i % 3 == 0)
                    rating.text(1, "r" + id).text(2, id).integer(3, kYear).run();
                feed.text(1, "f" + id).text(2, id).integer(3, started + 20 * kReportsDay).run();
            }
            BulkInsert sample(handle, "INSERT INTO weather_samples (id, property_id, sampled_at, temp_f, "
                                      "precip_today_in, source) VALUES (?, ?, ?, ?, ?, 'ambientWeather')");
            const double step = double(days) * kReportsDay / samples;
            for (int i = 0; i < samples; ++i) {
                sample.text(1, "s" + QByteArray::number(i));
                if (i % 20 == 0)
                    sample.null(2); // legacy rows
                else
                    sample.text(2, "home");
                sample.integer(3, start + std::int64_t(i * step)).integer(4, 20 + i % 80);
                if (i % 7 == 0)
                    sample.null(5);
                else
                    sample.text(5, QByteArray::number((i % 300) / 1000.0));
                sample.run();
            }
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(handle, "ANALYZE", nullptr, nullptr, nullptr);
    }
};

ReportFile& yearFile() {
    static ReportFile f(kYearSamples, 365);
    return f;
}

ReportFile& threeYearFile() {
    static ReportFile f(kPostmortemSamples, 3 * 365);
    return f;
}

// Steps raw prepared statements over their rows, reading every column; returns the row count.
int rawRows(GardenDatabase& db, const std::vector<std::string>& sqls, std::int64_t from, std::int64_t to) {
    auto connection = db.connection();
    std::lock_guard lock(connection->mutex());
    int rows = 0;
    for (const std::string& sql : sqls) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(connection->handle(), sql.c_str(), -1, &stmt, nullptr);
        for (int p = 1; p <= sqlite3_bind_parameter_count(stmt); ++p)
            sqlite3_bind_int64(stmt, p, p % 2 ? from : to);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
            }
        }
        sqlite3_finalize(stmt);
    }
    return rows;
}

// Target: under 400 ms a report. The floor reads the same figures by raw statements: the year's
// plantings counted and grouped in one pass, the best and worst five rated, the fertiliser by
// month, the plots, the soil tests and the weather samples.
void BM_CropIntelligenceYear(benchmark::State& state) {
    auto& f = yearFile();
    const std::int64_t from = yearStart();
    const std::int64_t to = propertyDateTime(QDate(kYear, 12, 31), QTime(23, 59, 59)).toSecsSinceEpoch();
    const std::string year =
        "FROM plantings p JOIN varieties v ON v.id = p.variety_id JOIN crops c ON c.id = "
        "v.crop_id LEFT JOIN planting_year_ratings r ON r.planting_id = p.id AND r.year = 2025 "
        "WHERE p.started_date <= ?2 AND (p.status <> 'archived' OR p.archived_at IS NULL OR "
        "p.archived_at >= ?1) AND (p.property_id = 'home' OR p.property_id IS NULL)";
    const std::string score =
        "(CASE COALESCE(r.rating, p.performance_rating) WHEN 'struggled' THEN 1 WHEN 'poor' "
        "THEN 2 WHEN 'ok' THEN 3 WHEN 'good' THEN 4 WHEN 'thrived' THEN 5 END)";
    std::string counts =
        "SELECT COUNT(*), SUM(p.started_date >= ?1), SUM(p.status <> 'archived'), SUM(p.status = "
        "'archived'), SUM(p.status = 'archived' AND (p.archived_reason IS NULL OR p.archived_reason "
        "NOT IN ('harvestedOut', 'removed'))), SUM(c.habit = 'herbaceous'), COUNT(" +
        score + "), SUM(" + score + ")";
    for (int m = 1; m <= 12; ++m) {
        const std::string end =
            std::to_string(propertyDateTime(QDate(kYear, m, 1).addMonths(1).addDays(-1), QTime(23, 59, 59))
                               .toSecsSinceEpoch());
        const std::string counted = "c.habit = 'herbaceous' AND p.started_date <= " + end;
        const std::string closed =
            counted + " AND p.status = 'archived' AND p.archived_at IS NOT NULL AND p.archived_at <= " + end;
        counts += ", SUM(" + counted + "), SUM(" + closed + "), SUM(" + closed +
                  " AND p.archived_reason IN ('harvestedOut', 'removed'))";
    }
    const std::vector<std::string> floorSql{
        counts + " " + year,
        "SELECT p.*, v.*, c.*, r.rating " + year + " AND " + score + " IS NOT NULL ORDER BY " + score +
            " DESC, p.started_date, p.id LIMIT 5",
        "SELECT p.*, v.*, c.*, r.rating " + year + " AND " + score + " IS NOT NULL ORDER BY " + score +
            " ASC, p.started_date, p.id LIMIT 5",
        "SELECT strftime('%m', applied_at, 'unixepoch'), SUM(lb_n), COUNT(*) FROM fertilizer_applications "
        "WHERE "
        "target_type = 'planting' AND applied_at >= ?1 AND applied_at <= ?2 AND target_id IN (SELECT id FROM "
        "plantings WHERE started_date <= ?2 AND (status <> 'archived' OR archived_at IS NULL OR archived_at "
        ">= "
        "?1) AND (property_id = 'home' OR property_id IS NULL)) GROUP BY 1",
        "SELECT * FROM zones WHERE property_id = 'home' OR property_id IS NULL",
        "SELECT * FROM soil_tests WHERE completed_at >= ?1 AND completed_at <= ?2",
        "SELECT sampled_at, temp_f, precip_today_in FROM weather_samples WHERE sampled_at >= ?1 AND "
        "sampled_at <= ?2 AND (property_id = 'home' OR property_id IS NULL)",
    };
    double serviceSeconds = 0, floorSeconds = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        const CropIntelligenceData data =
            CropIntelligenceService(f.db).build(kYear, QStringLiteral("home"), QDateTime::currentDateTime());
        serviceSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        rows += std::size_t(data.counts.inGround);
        begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rawRows(f.db, floorSql, from, to));
        floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    const double n = double(state.iterations());
    state.counters["plantings"] = double(rows) / n;
    state.counters["service_ms"] = serviceSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = serviceSeconds / floorSeconds;
}
BENCHMARK(BM_CropIntelligenceYear)->Unit(benchmark::kMillisecond)->Iterations(5);

// Target: under 300 ms for a planting that grew for three years.
void BM_PostmortemThreeYears(benchmark::State& state) {
    auto& f = threeYearFile();
    const std::int64_t start = yearStart();
    f.db.execute(
        QStringLiteral("INSERT OR IGNORE INTO plantings (id, variety_id, property_id, started_method, "
                       "started_date, status, archived_at) VALUES "
                       "('long', 'c1-v1', 'home', 'directSow', ?, 'archived', ?)"),
        {start + kReportsDay, start + 3 * 365 * kReportsDay - kReportsDay});
    const Planting planting = *f.db.plantings().findById(QStringLiteral("long"));
    const Variety variety = *f.db.varieties().findById(planting.varietyId);
    const Crop crop = *f.db.crops().findById(variety.cropId);
    std::size_t findings = 0;
    for (auto _ : state)
        findings += PlantPostmortemService(f.db).analyze(crop, {}, planting, variety).size();
    benchmark::DoNotOptimize(findings);
}
BENCHMARK(BM_PostmortemThreeYears)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
