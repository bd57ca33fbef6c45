// What 200 growing plots add to a rule-engine run: the crop rotation and plot capacity reminders
// over plots with last year's crops and planned crops waiting, against the same garden without
// plots. Frost dates come from the built-in zone table, so nothing reaches the network.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/reminders/rule_engine.h"
#include "platform/clock.h"
#include "reminder_run_floor.h"
#include "support/fake_plugins.h"
#include "synthetic/bulk_insert.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vd;

namespace {

constexpr int kRotationBenchPlots = 200;
const QDateTime kRotationBenchNow(QDate(2026, 3, 20), QTime(10, 0));

struct RotationBenchGarden {
    QTemporaryDir dir;
    std::unique_ptr<GardenDatabase> db;

    explicit RotationBenchGarden(bool withPlots) {
        db = std::make_unique<GardenDatabase>(dir.filePath(QStringLiteral("garden.sqlite")));
        db->transaction([&] {
            db->execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('me')"));
            db->execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name, status, latitude, "
                                       "longitude, hardiness_zone) "
                                       "VALUES ('home', 'me', 'Home', 'active', 40, -75, '7a')"));
            db->execute(
                QStringLiteral("INSERT INTO crops (id, name, rotation_family) VALUES "
                               "('tomato', 'Tomato', 'solanaceae'), ('kale', 'Kale', 'brassicaceae'), "
                               "('bean', 'Bean', 'fabaceae')"));
            db->execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name, is_default) VALUES "
                                       "('tomato-d', 'tomato', 'Unspecified', 1), ('kale-d', 'kale', "
                                       "'Unspecified', 1), ('bean-d', 'bean', 'Unspecified', 1)"));
            if (!withPlots)
                return;
            auto connection = db->connection();
            BulkInsert plots(connection->handle(),
                             "INSERT INTO zones (id, property_id, name, kind) VALUES (?, 'home', ?, 'bed')");
            BulkInsert plantings(
                connection->handle(),
                "INSERT INTO plantings (id, variety_id, property_id, zone_id, started_method, "
                "started_date, status, archived_at) VALUES (?, ?, 'home', ?, 'directSow', ?, ?, ?)");
            BulkInsert links(connection->handle(),
                             "INSERT INTO planting_zones (planting_id, zone_id) VALUES (?, ?)");
            static const char* varieties[] = {"tomato-d", "kale-d", "bean-d"};
            const std::int64_t lastYear = QDateTime(QDate(2025, 5, 1), QTime(12, 0)).toSecsSinceEpoch();
            for (int z = 0; z < kRotationBenchPlots; ++z) {
                const QByteArray zone = "z" + QByteArray::number(z);
                plots.text(1, zone).text(2, "Bed " + QByteArray::number(z)).run();
                for (int p = 0; p < 3; ++p) {
                    const QByteArray id = zone + "p" + QByteArray::number(p);
                    plantings.text(1, id).text(2, varieties[p]).text(3, zone).integer(4, lastYear);
                    if (p < 2)
                        plantings.text(5, "archived").integer(6, lastYear + 150 * 86'400);
                    else
                        plantings.text(5, "planned").null(6);
                    plantings.run();
                    links.text(1, id).text(2, zone).run();
                }
            }
        });
        ActivePropertyRepository(*db).store(QStringLiteral("home"));
        SeasonWindowRepository(*db).save(40.0, -75.0, QStringLiteral("frostBased"),
                                         QStringLiteral("frostBased"), 105, 288);
    }

    RunTime run() {
        RunTimer timer;
        RuleEngine(*db, NotificationService::instance()).evaluate();
        return timer.elapsed();
    }
};

// Each pass runs the engine over a new garden without plots and one with them, in turns; the
// quickest of each counts.
void BM_RotationAndCapacityOf200Plots(benchmark::State& state) {
    test::FakePlatform platform;
    NotificationService::instance().resetForTests();
    ScopedClock clock(kRotationBenchNow);
    BestTime with, without;
    for (auto _ : state) {
        state.PauseTiming();
        RotationBenchGarden plain(false);
        RotationBenchGarden planted(true);
        state.ResumeTiming();
        without.add(plain.run());
        with.add(planted.run());
        if (!planted.db->selectFirst(QStringLiteral("SELECT 1 AS n FROM reminders WHERE notes LIKE "
                                                    "'[croprotation-%' OR notes LIKE '[plotcapacity-%'"))) {
            state.SkipWithError("no rotation or capacity reminder was made");
            return;
        }
    }
    // Goal: the plots add under 50 ms.
    state.counters["without_plots_ms"] = without.wallMs;
    state.counters["with_200_plots_ms"] = with.wallMs;
    state.counters["added_ms"] = with.wallMs - without.wallMs;
    state.counters["without_plots_cpu_ms"] = without.cpuMs;
    state.counters["with_200_plots_cpu_ms"] = with.cpuMs;
    state.counters["added_cpu_ms"] = with.cpuMs - without.cpuMs;
    NotificationService::instance().resetForTests();
}
BENCHMARK(BM_RotationAndCapacityOf200Plots)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
