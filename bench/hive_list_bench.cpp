// The Hives tab over 100 hives with ten years of records each (24 inspections, 10 events and 3
// harvests a year, a queen a year): from building the tab until every card shows its queen, last
// inspection and chip, painted. Budget 300 ms. The floor: the rows the tab reads, stepped once
// through raw prepared statements (the hive list, the yards, the profile, each hive's newest
// inspection and reigning queen).
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "features/apiary/hive_list_screen.h"
#include "first_paint.h"
#include "raw_rows.h"
#include "shared/providers/app_providers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kBenchHives = 100;
constexpr int kBenchYears = 10;

struct HundredHiveApiary {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};

    HundredHiveApiary() {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const qint64 year = 365 * 86'400;
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id, has_bees) VALUES ('p', 1)"));
            for (int y = 0; y < 4; ++y)
                db.execute(QStringLiteral("INSERT INTO apiaries (id, name) VALUES (?, ?)"),
                           {QStringLiteral("y%1").arg(y), QStringLiteral("Yard %1").arg(y)});
            for (int h = 0; h < kBenchHives; ++h) {
                const QString hive = QStringLiteral("hive%1").arg(h);
                db.execute(QStringLiteral("INSERT INTO hives (id, name, established_date, apiary_id) "
                                          "VALUES (?, ?, ?, ?)"),
                           {hive, QStringLiteral("Hive %1").arg(h, 3, 10, QChar(u'0')),
                            now - kBenchYears * year,
                            h % 5 == 4 ? SqlValue() : SqlValue(QStringLiteral("y%1").arg(h % 4))});
                for (int i = 0; i < kBenchYears * 24; ++i)
                    db.execute(QStringLiteral(
                                   "INSERT INTO hive_inspections (id, hive_id, inspected_at, "
                                   "varroa_count, frames_of_honey, temperament) VALUES (?, ?, ?, ?, ?, ?)"),
                               {QStringLiteral("%1-i%2").arg(hive).arg(i), hive,
                                now - i * (year / 24) - h * 3600, qint64(i % 5), qint64(i % 8),
                                qint64(1 + i % 5)});
                for (int e = 0; e < kBenchYears * 10; ++e)
                    db.execute(QStringLiteral(
                                   "INSERT INTO hive_events (id, hive_id, event_type, occurred_at, value) "
                                   "VALUES (?, ?, 'fed', ?, 2)"),
                               {QStringLiteral("%1-e%2").arg(hive).arg(e), hive, now - e * (year / 10)});
                for (int r = 0; r < kBenchYears * 3; ++r)
                    db.execute(
                        QStringLiteral("INSERT INTO honey_harvests (id, hive_id, harvested_at, weight, unit) "
                                       "VALUES (?, ?, ?, 20, 'lb')"),
                        {QStringLiteral("%1-h%2").arg(hive).arg(r), hive, now - r * (year / 3)});
                for (int q = 0; q < kBenchYears; ++q)
                    db.execute(QStringLiteral("INSERT INTO queens (id, hive_id, introduction_date, end_date) "
                                              "VALUES (?, ?, ?, ?)"),
                               {QStringLiteral("%1-q%2").arg(hive).arg(q), hive, now - (q + 1) * year,
                                q == 0 ? SqlValue() : SqlValue(now - q * year)});
            }
        });
    }
};

bool hivesTabSettled(QWidget* tab) {
    const auto cards = tab->findChildren<HiveCard*>();
    if (cards.size() != kBenchHives)
        return false;
    for (HiveCard* card : cards) {
        const auto* lines = card->findChild<QLabel*>(QStringLiteral("hiveCardLines"));
        const auto* chip = card->findChild<QLabel*>(QStringLiteral("hiveAttentionChip"));
        if (lines->text().contains(QChar(0x2026)) || !chip->property("resolved").toBool())
            return false;
    }
    return true;
}

void BM_HivesTabFirstPaint(benchmark::State& state) {
    HundredHiveApiary apiary;
    const QString path = apiary.path;
    for (auto _ : state) {
        const auto container = bench::benchContainer(path);
        state.SetIterationTime(bench::firstPaintSeconds(
            [&](QWidget* window) { return new HiveListScreen(window, container.get()); },
            [&](auto* screen) { return hivesTabSettled(screen); }));
    }
    state.counters["budget_ms"] = 300;
}
BENCHMARK(BM_HivesTabFirstPaint)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HivesTabFloor(benchmark::State& state) {
    HundredHiveApiary apiary;
    auto conn = apiary.db.connection();
    for (auto _ : state) {
        std::lock_guard lock(conn->mutex());
        sqlite3* handle = conn->handle();
        std::int64_t bytes =
            bench::stepRawRows(handle, "SELECT * FROM hives WHERE status = 'active' ORDER BY name");
        bytes += bench::stepRawRows(handle, "SELECT * FROM apiaries ORDER BY name");
        for (int h = 0; h < kBenchHives; ++h) {
            const QByteArray hive = QStringLiteral("hive%1").arg(h).toUtf8();
            bytes += bench::stepRawRows(
                handle, "SELECT * FROM hive_inspections WHERE hive_id = ? ORDER BY inspected_at DESC LIMIT 1",
                hive);
            bytes += bench::stepRawRows(handle,
                                        "SELECT * FROM queens WHERE hive_id = ? AND end_date IS NULL "
                                        "ORDER BY introduction_date DESC LIMIT 1",
                                        hive);
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_HivesTabFloor)->Unit(benchmark::kMillisecond);

} // namespace
