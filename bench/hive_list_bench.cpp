// The Hives tab over 20 and 2,000 hives with ten years of records each (24 inspections, 10 events
// and 3 harvests a year, a queen a year): from building the tab until the cards of the first window
// show their queen, last inspection and chip, painted. Budget 300 ms, and 2,000 hives within 3× of
// 20. The floor: the rows the tab reads, stepped once through raw prepared statements (the list's
// sections and counts, its first window, the cards of that window and the profile).
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "features/apiary/hive_list_model.h"
#include "features/apiary/hive_list_screen.h"
#include "features/apiary/hive_list_view.h"
#include "first_paint.h"
#include "raw_rows.h"
#include "shared/providers/app_providers.h"
#include "synthetic/bulk_insert.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

// Multiplies the yearly counts in the filling loops: each hive gets 240 inspections, 100 events,
// 30 harvests and 10 queens, so 2,000 hives have 480,000 inspections.
constexpr int kHiveListBenchYears = 10;

// Gives ids such as "hive7-i3". The dash in the kind ends the hive's number, so hive 1 and hive 11
// cannot produce the same key.
QByteArray hiveListBenchKey(const QByteArray& hive, const char* kind, int i) {
    return hive + kind + QByteArray::number(i);
}

struct HiveListBenchApiary {
    // The order of these members matters: the path is made from the directory and the database is
    // opened on the path. Destruction runs the other way, so the database goes before its
    // directory is removed.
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
        // One transaction around all the rows; without it SQLite would commit after each insert,
        // and filling 2,000 hives would take far longer.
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
            // Every fifth hive gets no yard and the others are dealt over the four: hive 4 has
            // none, hive 7 goes to y3. The list therefore has a section without a yard as well as
            // the named ones.
            if (n % 5 == 4)
                hive.null(4);
            else
                hive.text(4, QByteArray("y") + QByteArray::number(n % 4));
            hive.run();
            // Inspections go back from now in steps of 1,314,000 seconds, about 15 days, with i =
            // 0 the newest. The shift of a minute per hive keeps neighbouring hives from sharing
            // the same times.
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
            // Each queen ends when the next younger one begins: q = 1 came two years ago and ended
            // one year ago, the day q = 0 came. Only q = 0 has no end date, so every hive has
            // exactly one current queen for the cards to find.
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
    // Returns false while the view or its model is not there yet, so it can be asked repeatedly
    // from the moment the tab is built.
    const auto* list = tab->findChild<HiveListView*>(QStringLiteral("hiveList"));
    const auto* model = list ? qobject_cast<const HiveListModel*>(list->model()) : nullptr;
    // The model holds no more than one window of hives at first, so the smaller of the two numbers
    // is expected. Without this test a model with no rows would pass the loop below.
    if (!model || model->hiveCount() != std::min(hives, HiveListScreen::kWindowHives))
        return false;
    // Section headers have no card of their own and are skipped; one hive row without its card is
    // enough to say no.
    for (int row = 0; row < model->rowCount(); ++row)
        if (!model->row(row).isHeader() && !model->row(row).card)
            return false;
    return true;
}

void BM_HivesTabFirstPaint(benchmark::State& state) {
    const int hives = static_cast<int>(state.range(0));
    HiveListBenchApiary apiary(hives);
    const QString path = apiary.path;
    for (auto _ : state) {
        // A new container on the same database file for each opening, so no state of the earlier
        // tab is reused. It is made outside the measured time, as is the apiary before the loop.
        const auto container = bench::benchContainer(path);
        state.SetIterationTime(bench::firstPaintSeconds(
            [&](QWidget* window) { return new HiveListScreen(window, container.get()); },
            [&](auto* screen) { return hivesTabSettled(screen, hives); }));
    }
    state.counters["budget_ms"] = 300;
}
// The time is the one handed over by SetIterationTime, hence UseManualTime; without it the library
// would report its own clock, container included.
BENCHMARK(BM_HivesTabFirstPaint)
    ->Arg(20)
    ->Arg(2000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The listed hives with their yard key, trimmed of every blank QString::trimmed() takes.
QByteArray floorListedHives() {
    // SQLite's trim() takes off only spaces unless it is given a set of characters, so the set is
    // collected from QChar::isSpace. Going up to 0xFFFF covers every single QChar, which is the
    // unit trimmed() works on.
    QString blanks;
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if (QChar::isSpace(c))
            blanks += QChar(static_cast<char16_t>(c));
    // Quoted as an SQL literal without escaping, since a quote mark is not a blank and cannot be
    // in the set.
    const QByteArray set = '\'' + blanks.toUtf8() + '\'';
    // A yard's name that is blank after trimming becomes NULL, so the hive's own yard text is
    // tried next and then the empty string, which stands for no yard. MATERIALIZED has the names
    // trimmed once per yard instead of once per hive. The text ends after the WITH part, so the
    // caller has to append a SELECT.
    return "WITH yards AS MATERIALIZED (SELECT id, NULLIF(trim(name, " + set +
           "), '') AS yard_key FROM apiaries), listed AS (SELECT h.id AS id, h.name AS name, h.hive_type AS "
           "hive_type, COALESCE(y.yard_key, NULLIF(trim(h.yard, " +
           set +
           "), ''), '') AS yard_key FROM hives AS h LEFT JOIN yards AS y ON y.id = h.apiary_id "
           "WHERE h.status = 'active' AND h.property_id IS NULL) ";
}

QByteArray firstWindowHiveIds(sqlite3* handle) {
    // The comparison yard_key = '' gives 0 or 1, which puts the hives without a yard last. The id
    // at the end settles equal names, so the window is the same each time.
    const QByteArray sql = floorListedHives() +
                           "SELECT id FROM listed ORDER BY yard_key = '', yard_key, name, id LIMIT " +
                           QByteArray::number(HiveListScreen::kWindowHives);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr);
    // Builds a JSON array for json_each, such as ["hive0","hive8"], or [] when nothing is listed.
    // A length above 1 means an id is already in, so a comma is needed. The ids go in unescaped,
    // which holds for the plain "hive" and number made above.
    QByteArray ids = "[";
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ids += (ids.size() > 1 ? ",\"" : "\"") +
               QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + '"';
    sqlite3_finalize(stmt);
    return ids + ']';
}

// The statements the tab's list runs, raw: the sections and counts over the listed hives, the first
// window by the list's order and one more, the cards of that window, the profile's thresholds and
// the count of archived hives.
void BM_HivesTabFloor(benchmark::State& state) {
    const int hives = static_cast<int>(state.range(0));
    HiveListBenchApiary apiary(hives);
    auto conn = apiary.db.connection();
    const QByteArray outline =
        floorListedHives() +
        "SELECT yard_key, COUNT(*) FROM listed GROUP BY yard_key ORDER BY yard_key = '', yard_key";
    const QByteArray window =
        floorListedHives() +
        "SELECT id, name, hive_type, yard_key FROM listed ORDER BY yard_key = '', yard_key, name, id LIMIT " +
        QByteArray::number(HiveListScreen::kWindowHives + 1);
    // Each subquery picks one rowid at most, so a hive yields a single row. The left joins keep a
    // hive that has no current queen or no inspection, and sorting by the array's key returns the
    // cards in the window's order.
    const char* cards =
        "SELECT q.*, i.* FROM json_each(?) AS ids "
        "LEFT JOIN queens AS q ON q.rowid = (SELECT c.rowid FROM queens AS c WHERE "
        "c.hive_id = ids.value AND c.end_date IS NULL ORDER BY c.introduction_date DESC LIMIT 1) "
        "LEFT JOIN hive_inspections AS i ON i.rowid = (SELECT n.rowid FROM hive_inspections AS n "
        "WHERE n.hive_id = ids.value ORDER BY n.inspected_at DESC LIMIT 1) ORDER BY ids.key";
    // Looked up once before the loop, so the lookup is not part of the floor. The inner block lets
    // go of the lock before the loop takes it for each pass.
    QByteArray ids;
    {
        std::lock_guard lock(conn->mutex());
        ids = firstWindowHiveIds(conn->handle());
    }
    for (auto _ : state) {
        std::lock_guard lock(conn->mutex());
        sqlite3* handle = conn->handle();
        std::int64_t bytes = bench::stepRawRows(handle, outline.constData());
        bytes += bench::stepRawRows(handle, window.constData());
        bytes += bench::stepRawRows(handle, cards, ids);
        bytes += bench::stepRawRows(handle, "SELECT * FROM user_profile");
        bytes += bench::stepRawRows(
            handle, "SELECT COUNT(*) FROM hives WHERE status = 'archived' AND property_id IS NULL");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_HivesTabFloor)->Arg(20)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
