// The breeding stock at size. The hives' list over 100 hives, each queen ten generations down her
// line and 200 inspections a hive: budget 1 s, and its ratio to the same rows read through raw
// prepared statements (within 3×). The page of all animals over 2,000 birds and 500 animals, from
// building it until its first tab shows its rows with their cards' reads done, painted: budget
// 300 ms, against the birds, animals and active hives read raw.
#include "data/db/connection.h"
#include "data/db/data_thread.h"
#include "data/services/apiary/hive_breeding_stock.h"
#include "features/animals/cross_animal_breeding_stock_screen.h"
#include "first_paint.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "synthetic/bulk_insert.h"
#include "synthetic/synthetic_apiary.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

// This comes to 200 inspections and 20 events a hive, and 1,000 queens in all.
constexpr synthetic::ApiarySize kLines{.hives = 100,
                                       .yards = 4,
                                       .inspections = 20'000,
                                       .events = 2'000,
                                       .treatments = 100,
                                       .harvests = 100,
                                       .queensPerHive = 10,
                                       .years = 5};

// Returns only the elapsed time, so a caller has to consume the result inside f, or the optimizer
// may drop the work being measured.
template <class F> double stockSeconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One prepared statement, stepped to its end each run; the bytes it read are summed.
class RawQuery {
public:
    RawQuery(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~RawQuery() { sqlite3_finalize(m_stmt); }
    // A copy would hold the same statement pointer, and both destructors would finalize it.
    RawQuery(const RawQuery&) = delete;
    RawQuery& operator=(const RawQuery&) = delete;
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so
    // the array need not live until the statement runs.
    RawQuery& text(int i, const QByteArray& v) {
        sqlite3_bind_text(m_stmt, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    RawQuery& integer(int i, std::int64_t v) {
        sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    // Calls `row` with the statement on each row.
    template <class F> std::int64_t run(F&& row) {
        std::int64_t bytes = 0;
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(m_stmt); ++c)
                bytes += sqlite3_column_bytes(m_stmt, c);
            // The statement still stands on its row here. Pointers into its columns last only
            // until the next step, so a callback has to copy what it keeps, as columnText does.
            row(m_stmt);
        }
        // Resetting makes the statement ready to run again but keeps its bindings, so these are
        // cleared separately. Every run must then bind all its parameters anew: one left unbound
        // is NULL, and a comparison with NULL matches no row.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        return bytes;
    }
    std::int64_t run() {
        return run([](sqlite3_stmt*) {});
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

QByteArray columnText(sqlite3_stmt* s, int c) {
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}

// One queen as the floor needs her: the hive she lived in, her mother's id (empty where the line
// ends) and her time there, in seconds since the epoch.
struct RawQueen {
    QByteArray hive, mother;
    std::int64_t from = 0, until = 0;
};

// The rows the hives' list reads: the active hives and every hive's name, the profile, each hive's
// current queen and her line up by id, and for each queen of the line the inspections and swarms of
// her time.
std::int64_t hiveStockFloor(GardenDatabase& db) {
    // The lock is taken before the statements are prepared and declared ahead of them, so they are
    // finalized while it is still held.
    auto connection = db.connection();
    std::lock_guard lock(connection->mutex());
    sqlite3* h = connection->handle();
    // Read once, so that all queens without an end date share the same end of their time.
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    RawQuery active(h, "SELECT * FROM hives WHERE status = 'active'");
    RawQuery names(h, "SELECT id, name FROM hives");
    RawQuery profile(h, "SELECT * FROM user_profile LIMIT 1");
    // The four named columns come first, which fixes their indexes at 0 to 3 whatever the table's
    // own order; the star after them makes the floor read the whole row as well.
    const char* queenColumns = "SELECT hive_id, source_queen_id, introduction_date, end_date, * FROM queens ";
    // Should a hive have several queens without an end date, the one introduced last is taken.
    RawQuery current(h, (QByteArray(queenColumns) +
                         "WHERE hive_id = ? AND end_date IS NULL ORDER BY introduction_date DESC LIMIT 1")
                            .constData());
    RawQuery byId(h, (QByteArray(queenColumns) + "WHERE id = ?").constData());
    RawQuery inspections(h, "SELECT * FROM hive_inspections WHERE hive_id = ? AND inspected_at >= ? AND "
                            "inspected_at <= ?");
    RawQuery swarms(h, "SELECT count(*) FROM hive_events WHERE hive_id = ? AND event_type = 'swarmed' AND "
                       "occurred_at >= ? AND occurred_at <= ?");
    // Makes the row callback that fills out. It is not called when no row matches, so out stays
    // empty and the caller can tell that no queen was found. A missing mother becomes an empty id,
    // and a missing end date becomes now.
    const auto queenOf = [now](std::optional<RawQueen>& out) {
        return [&out, now](sqlite3_stmt* s) {
            out = RawQueen{columnText(s, 0),
                           sqlite3_column_type(s, 1) == SQLITE_NULL ? QByteArray() : columnText(s, 1),
                           sqlite3_column_int64(s, 2),
                           sqlite3_column_type(s, 3) == SQLITE_NULL ? now : sqlite3_column_int64(s, 3)};
        };
    };
    std::vector<QByteArray> hives;
    // The first column of hives is taken as the id, so this read depends on the table's column
    // order.
    std::int64_t bytes = active.run([&](sqlite3_stmt* s) { hives.push_back(columnText(s, 0)); });
    bytes += names.run() + profile.run();
    for (const QByteArray& hive : hives) {
        std::optional<RawQueen> queen;
        bytes += current.text(1, hive).run(queenOf(queen));
        std::vector<RawQueen> line;
        // Climbs from the current queen to her mother and onward, ending at a queen without a
        // mother or at an id that finds no row. A line of ten takes one current lookup and nine by
        // id. No visited queens are remembered, so the links must not form a loop.
        while (queen) {
            line.push_back(*queen);
            // Copied out before the reset destroys it. The reset itself is needed so that a lookup
            // without a row ends the loop instead of repeating the same queen.
            const QByteArray mother = queen->mother;
            queen.reset();
            if (!mother.isEmpty())
                bytes += byId.text(1, mother).run(queenOf(queen));
        }
        // Two queries for each queen, so 100 hives with lines of ten make 2,000 runs. The hive is
        // the queen's own, which need not be the one the climb began from. Both ends of her time
        // are inclusive: an inspection at the very second one queen ends and the next begins is
        // read for both.
        for (const RawQueen& q : line) {
            bytes += inspections.text(1, q.hive).integer(2, q.from).integer(3, q.until).run();
            bytes += swarms.text(1, q.hive).integer(2, q.from).integer(3, q.until).run();
        }
    }
    // The sum gives the caller something to consume, so the reads cannot be optimized away.
    return bytes;
}

void BM_HiveBreedingStockLines(benchmark::State& state) {
    // Generated before the loop and outside both timers.
    synthetic::SyntheticApiary apiary(kLines);
    double stock = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        // The list and its floor alternate on the same database, so load on the machine affects
        // both sides of the ratio.
        stock += stockSeconds([&] { benchmark::DoNotOptimize(loadBreedingStock(apiary.db).size()); });
        floor += stockSeconds([&] { benchmark::DoNotOptimize(hiveStockFloor(apiary.db)); });
        ++passes;
    }
    state.counters["ms_per_pass"] = stock * 1e3 / passes;
    state.counters["floor_ms"] = floor * 1e3 / passes;
    state.counters["ratio_to_floor"] = stock / floor;
    // The budgets are only reported beside the results; going over them does not fail the run.
    state.counters["budget_ms"] = 1000;
    state.counters["budget_ratio"] = 3;
}
BENCHMARK(BM_HiveBreedingStockLines)->Unit(benchmark::kMillisecond)->Iterations(10);

// 2,000 birds of every poultry kind (a third with a recorded mother) and 500 animals of every
// livestock kind, no hive.
struct BreedingFarm {
    // Members are initialized in the order declared: the path needs the directory and the database
    // needs the path, so these three must keep their order.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};

    BreedingFarm(int birds, int animals) {
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3* h = connection->handle();
        // Everything up to the commit is one transaction, which spares a commit for each of the
        // 2,500 animals.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        // The parent rows go in first: each bird below refers to flock 'f' and each livestock row
        // to property 'farm'.
        sqlite3_exec(h,
                     "INSERT INTO user_profile (id, has_chickens, has_other_animals) VALUES ('me', 1, 1);"
                     "INSERT INTO properties (id, user_profile_id, name) VALUES ('farm', 'me', 'Farm');"
                     "INSERT INTO flocks (id, name, property_id) VALUES ('f', 'Layers', 'farm')",
                     nullptr, nullptr, nullptr);
        // Nine in the morning local time, shared by every bird and animal, so the acquired date
        // does not tell them apart.
        const std::int64_t acquired = QDateTime(QDate(2024, 1, 1), QTime(9, 0)).toSecsSinceEpoch();
        const char* poultry[] = {"chicken", "duck", "goose", "guineaFowl", "quail", "turkey", "other"};
        BulkInsert bird(h, "INSERT INTO birds (id, flock_id, name, leg_band, poultry_kind, acquired_date, "
                           "mother_id) VALUES (?, 'f', ?, ?, ?, ?, ?)");
        for (int b = 0; b < birds; ++b) {
            const QByteArray n = QByteArray::number(b);
            bird.text(1, "b" + n)
                .text(2, "Bird " + n)
                .text(3, "L-" + n)
                .text(4, poultry[b % 7])
                .integer(5, acquired);
            // Mothers come from the first 40 ids: bird 123 gets b3, since 123 % 3 is 0 and 123 %
            // 40 is 3, while bird 124 gets none.
            if (b % 3 == 0)
                bird.text(6, "b" + QByteArray::number(b % 40));
            else
                bird.null(6);
            bird.run();
        }
        const char* stock[] = {"goat", "sheep", "pig", "cow", "rabbit", "other"};
        BulkInsert animal(h, "INSERT INTO livestock (id, kind, property_id, name, ear_tag, acquired_date, "
                             "mother_id) VALUES (?, ?, 'farm', ?, ?, ?, ?)");
        for (int a = 0; a < animals; ++a) {
            const QByteArray n = QByteArray::number(a);
            animal.text(1, "a" + n)
                .text(2, stock[a % 6])
                .text(3, "Animal " + n)
                .text(4, "T-" + n)
                .integer(5, acquired);
            // The same pattern over the first 30 ids: animal 63 gets a3 and animal 64 gets none.
            if (a % 3 == 0)
                animal.text(6, "a" + QByteArray::number(a % 30));
            else
                animal.null(6);
            animal.run();
        }
        // Until this commit, another connection opened on the file's path would not see the rows.
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// Being loaded is not enough: the first tab must also show at least one row, so an empty page does
// not count as open.
bool firstTabShown(const CrossAnimalBreedingStockScreen* page) {
    return page->loaded() && page->rowsShown(0) > 0;
}

void BM_CrossAnimalStockOpens(benchmark::State& state) {
    BreedingFarm farm(2'000, 500);
    const QString path = farm.path;
    double open = 0, floor = 0;
    int passes = 0;
    for (auto _ : state) {
        // Each pass gets its own container on the same file and builds a new page from it; the
        // farm itself is filled once, before the loop.
        const auto container = bench::benchContainer(path);
        const double seconds = bench::firstPaintSeconds(
            [&](QWidget* window) { return new CrossAnimalBreedingStockScreen(container.get(), window); },
            firstTabShown,
            [] {
                // The cards of the rows shown read their lines and logs; those answers land too.
                DataThread::drain();
                // Comes after the drain, because answers posted to this thread wait in its event
                // loop until events are processed.
                QCoreApplication::processEvents();
            });
        // With manual timing this is the only time the benchmark reports, so the floor reads below
        // stay out of it although they run in the same loop.
        state.SetIterationTime(seconds);
        open += seconds;
        // Unlike a floor that reuses its statements, this one prepares each query anew on every
        // pass, and that time is included. Each temporary RawQuery is finalized at the end of its
        // own line, while the lock is still held.
        floor += stockSeconds([&] {
            auto connection = farm.db.connection();
            std::lock_guard lock(connection->mutex());
            sqlite3* h = connection->handle();
            std::int64_t bytes = RawQuery(h, "SELECT count(*) FROM hives WHERE status = 'active'").run();
            bytes += RawQuery(h, "SELECT * FROM birds").run();
            bytes += RawQuery(h, "SELECT * FROM livestock").run();
            benchmark::DoNotOptimize(bytes);
        });
        ++passes;
    }
    state.counters["floor_ms"] = floor * 1e3 / passes;
    state.counters["ratio_to_floor"] = open / floor;
    state.counters["budget_ms"] = 300;
}
BENCHMARK(BM_CrossAnimalStockOpens)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
