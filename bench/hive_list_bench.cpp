// The Hives tab over 20 and 2,000 hives with ten years of records each (24 inspections, 10 events
// and 3 harvests a year, a queen a year): from building the tab until the cards of the first window
// show their queen, last inspection and chip, painted. Budget 300 ms, and 2,000 hives within 3× of
// 20. The floor: the rows the tab reads, stepped once through raw prepared statements (the hive
// list, the yards, the profile, the reigning queens and newest inspections of the first window).
#include "bulk_insert.h"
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
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kHiveListBenchYears = 10;

QByteArray hiveListBenchKey(const QByteArray& hive, const char* kind, int i) {
    return hive + kind + QByteArray::number(i);
}

struct HiveListBenchApiary {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
    int hives;

    explicit HiveListBenchApiary(int hiveCount)
        : hives(hiveCount) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const qint64 year = 365 * 86'400;
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3* h = connection->handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(h,
                     "INSERT INTO user_profile (id, has_bees) VALUES ('p', 1);"
                     "INSERT INTO apiaries (id, name) VALUES ('y0', 'Yard 0'), ('y1', 'Yard 1'), "
                     "('y2', 'Yard 2'), ('y3', 'Yard 3')",
                     nullptr, nullptr, nullptr);
        BulkInsert hive(h, "INSERT INTO hives (id, name, established_date, apiary_id) VALUES (?, ?, ?, ?)");
        BulkInsert inspection(h, "INSERT INTO hive_inspections (id, hive_id, inspected_at, varroa_count, "
                                 "frames_of_honey, temperament) VALUES (?, ?, ?, ?, ?, ?)");
        BulkInsert event(h, "INSERT INTO hive_events (id, hive_id, event_type, occurred_at, value) "
                            "VALUES (?, ?, 'fed', ?, 2)");
        BulkInsert harvest(h, "INSERT INTO honey_harvests (id, hive_id, harvested_at, weight, unit) "
                              "VALUES (?, ?, ?, 20, 'lb')");
        BulkInsert queen(h,
                         "INSERT INTO queens (id, hive_id, introduction_date, end_date) VALUES (?, ?, ?, ?)");
        for (int n = 0; n < hives; ++n) {
            const QByteArray id = QByteArray("hive") + QByteArray::number(n);
            hive.text(1, id).text(2, QStringLiteral("Hive %1").arg(n, 4, 10, QChar(u'0')).toUtf8());
            hive.integer(3, now - kHiveListBenchYears * year);
            if (n % 5 == 4)
                hive.null(4);
            else
                hive.text(4, QByteArray("y") + QByteArray::number(n % 4));
            hive.run();
            for (int i = 0; i < kHiveListBenchYears * 24; ++i)
                inspection.text(1, hiveListBenchKey(id, "-i", i))
                    .text(2, id)
                    .integer(3, now - i * (year / 24) - n * 60)
                    .integer(4, i % 5)
                    .integer(5, i % 8)
                    .integer(6, 1 + i % 5)
                    .run();
            for (int e = 0; e < kHiveListBenchYears * 10; ++e)
                event.text(1, hiveListBenchKey(id, "-e", e))
                    .text(2, id)
                    .integer(3, now - e * (year / 10))
                    .run();
            for (int r = 0; r < kHiveListBenchYears * 3; ++r)
                harvest.text(1, hiveListBenchKey(id, "-h", r))
                    .text(2, id)
                    .integer(3, now - r * (year / 3))
                    .run();
            for (int q = 0; q < kHiveListBenchYears; ++q) {
                queen.text(1, hiveListBenchKey(id, "-q", q)).text(2, id).integer(3, now - (q + 1) * year);
                if (q == 0)
                    queen.null(4);
                else
                    queen.integer(4, now - q * year);
                queen.run();
            }
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// The cards of the first window, each with its queen, last inspection and chip.
bool hivesTabSettled(QWidget* tab, int hives) {
    const auto cards = tab->findChildren<HiveCard*>();
    if (static_cast<int>(cards.size()) != std::min(hives, HiveListScreen::kWindowHives))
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
    const int hives = static_cast<int>(state.range(0));
    HiveListBenchApiary apiary(hives);
    const QString path = apiary.path;
    for (auto _ : state) {
        const auto container = bench::benchContainer(path);
        state.SetIterationTime(bench::firstPaintSeconds(
            [&](QWidget* window) { return new HiveListScreen(window, container.get()); },
            [&](auto* screen) { return hivesTabSettled(screen, hives); }));
    }
    state.counters["budget_ms"] = 300;
}
BENCHMARK(BM_HivesTabFirstPaint)
    ->Arg(20)
    ->Arg(2000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The hive ids of the tab's first window: the first section's hives by name, or all of them.
QByteArray firstWindowHiveIds(int hives) {
    QByteArray ids;
    int taken = 0;
    for (int n = 0; n < hives && taken < HiveListScreen::kWindowHives; ++n) {
        if (hives > HiveListScreen::kWindowHives && (n % 4 != 0 || n % 5 == 4))
            continue;
        ids += (ids.isEmpty() ? "'hive" : ",'hive") + QByteArray::number(n) + '\'';
        ++taken;
    }
    return ids;
}

void BM_HivesTabFloor(benchmark::State& state) {
    const int hives = static_cast<int>(state.range(0));
    HiveListBenchApiary apiary(hives);
    auto conn = apiary.db.connection();
    const QByteArray ids = firstWindowHiveIds(hives);
    const QByteArray queens = "SELECT * FROM queens WHERE hive_id IN (" + ids +
                              ") AND end_date IS NULL ORDER BY hive_id, "
                              "introduction_date DESC";
    const QByteArray newest = "SELECT * FROM hive_inspections WHERE hive_id IN (" + ids +
                              ") AND inspected_at = (SELECT MAX(n.inspected_at) FROM hive_inspections n "
                              "WHERE n.hive_id = hive_inspections.hive_id) ORDER BY hive_id";
    for (auto _ : state) {
        std::lock_guard lock(conn->mutex());
        sqlite3* handle = conn->handle();
        std::int64_t bytes =
            bench::stepRawRows(handle, "SELECT * FROM hives WHERE status = 'active' ORDER BY name");
        bytes += bench::stepRawRows(handle, "SELECT * FROM apiaries ORDER BY name");
        bytes += bench::stepRawRows(handle, "SELECT * FROM user_profile");
        bytes += bench::stepRawRows(handle, queens.constData());
        bytes += bench::stepRawRows(handle, newest.constData());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_HivesTabFloor)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
