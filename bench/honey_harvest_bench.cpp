// The honey harvest form over 2,000 active hives, correcting an apiary-level pull credited to
// 500 of them. Budget 100 ms each, within 3× of their floors:
// - Load: the pull, its shares and the hives the form offers; the floor steps the same rows
//   through raw prepared statements.
// - Save: the row, the 500 shares rewritten (one in five changed, one in ten dropped) in one
//   transaction; the floor writes the same rows by hand.
// - Ready: the form built until its hive list and share fields show (painted once).
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/honey_harvest_service.h"
#include "features/apiary/honey_harvest_form_screen.h"
#include "first_paint.h"
#include "raw_rows.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <mutex>
#include <sqlite3.h>

using namespace vd;

namespace {

// Every fourth hive is credited, from hive0 to hive1996, so the credited number times four must
// not go past the number of hives.
constexpr int kHarvestHives = 2000;
constexpr int kCreditedHives = 500;

struct CreditedApiary {
    QTemporaryDir dir;
    // The path needs the directory and the database needs the path, so the members stay in this
    // order; the database is also destroyed before the directory is removed.
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
    // Taken once, so the harvest date in a draft is the same second as the one stored.
    const qint64 now = QDateTime::currentSecsSinceEpoch();

    CreditedApiary() {
        // All rows go in as one transaction, which spares a commit for each of the 2,500 and more
        // inserts.
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id, has_bees) VALUES ('p', 1)"));
            for (int h = 0; h < kHarvestHives; ++h)
                db.execute(QStringLiteral("INSERT INTO hives (id, name, established_date) VALUES (?, ?, ?)"),
                           {QStringLiteral("hive%1").arg(h),
                            QStringLiteral("Hive %1").arg(h, 4, 10, QChar(u'0')), now - 400 * 86'400});
            db.execute(QStringLiteral("INSERT INTO honey_harvests (id, harvested_at, weight, unit) "
                                      "VALUES ('pull', ?, 40, 'lb')"),
                       {now - 86'400});
            // The 500 shares of 0.002 add up to the whole pull.
            for (int s = 0; s < kCreditedHives; ++s)
                db.execute(QStringLiteral("INSERT INTO honey_harvest_allocations (id, harvest_id, hive_id, "
                                          "fraction) VALUES (?, 'pull', ?, 0.002)"),
                           {QStringLiteral("share%1").arg(s), QStringLiteral("hive%1").arg(s * 4)});
        });
    }

    // The shares as the form sends them: every active hive listed, one credited hive in ten
    // dropped, one in five changed, one new.
    HoneyHarvestDraft draft(int round) const {
        // The weight grows with the round, so the harvest's row differs from the stored one at
        // every save.
        HoneyHarvestDraft d{.harvestId = QStringLiteral("pull"),
                            .isEdit = true,
                            .harvestedAt = QDateTime::fromSecsSinceEpoch(now - 86'400),
                            .weight = 40.0 + round,
                            .unit = HoneyUnit::lb};
        for (int h = 0; h < kHarvestHives; ++h)
            d.shareHiveIds << QStringLiteral("hive%1").arg(h);
        // The dropped tenth moves with the round: round 1 leaves out s = 9, 19, 29 and so on,
        // round 2 leaves out 8, 18, 28, and s = 9 comes back as a share to insert. Every fifth
        // share gets a fraction that depends on the round, 0.003001 and then 0.003002, so later
        // saves still find something to change.
        for (int s = 0; s < kCreditedHives; ++s) {
            if ((s + round) % 10 == 0)
                continue;
            d.shares.push_back(
                {QStringLiteral("hive%1").arg(s * 4), s % 5 == 0 ? 0.003 + round * 1e-6 : 0.002});
        }
        d.shares.push_back({QStringLiteral("hive%1").arg(1 + round % 4), 0.01});
        return d;
    }
};

void BM_HoneyHarvestLoad(benchmark::State& state) {
    // Built before the loop, so only the service's load is timed; the loads leave nothing behind
    // for each other but warm caches.
    CreditedApiary apiary;
    for (auto _ : state)
        benchmark::DoNotOptimize(HoneyHarvestService(apiary.db).load(QStringLiteral("pull"), std::nullopt));
    state.counters["budget_ms"] = 100;
}
BENCHMARK(BM_HoneyHarvestLoad)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_HoneyHarvestLoadFloor(benchmark::State& state) {
    CreditedApiary apiary;
    auto conn = apiary.db.connection();
    for (auto _ : state) {
        // Taken inside the loop, so the floor's time includes getting the lock on each pass.
        std::lock_guard lock(conn->mutex());
        sqlite3* h = conn->handle();
        std::int64_t bytes = bench::stepRawRows(h, "SELECT * FROM honey_harvests WHERE id = ?", "pull");
        bytes +=
            bench::stepRawRows(h, "SELECT * FROM honey_harvest_allocations WHERE harvest_id = ?", "pull");
        bytes += bench::stepRawRows(h, "SELECT * FROM hives WHERE status = 'active' ORDER BY name, id");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_HoneyHarvestLoadFloor)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_HoneyHarvestSave(benchmark::State& state) {
    CreditedApiary apiary;
    int round = 0;
    for (auto _ : state) {
        // Building the draft is kept off the clock. The round goes up first, so even the first
        // save differs from what the constructor stored, and each save starts from the rows the
        // one before left.
        state.PauseTiming();
        const HoneyHarvestDraft draft = apiary.draft(++round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(HoneyHarvestService(apiary.db).save(draft));
    }
    state.counters["budget_ms"] = 100;
}
BENCHMARK(BM_HoneyHarvestSave)->Iterations(20)->Unit(benchmark::kMillisecond);

// The same writes by hand: the row updated, each stored share read, kept, changed or deleted
// with its tombstone, and the new one inserted.
void BM_HoneyHarvestSaveFloor(benchmark::State& state) {
    CreditedApiary apiary;
    auto conn = apiary.db.connection();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const HoneyHarvestDraft draft = apiary.draft(++round);
        // Keyed by hive, so a stored row can look up its wanted fraction; a later share for the
        // same hive replaces an earlier one. Filled with the clock paused, as this is preparation
        // and not a write.
        std::map<QByteArray, double> wanted;
        for (const HoneyShare& s : draft.shares)
            wanted[s.hiveId.toUtf8()] = s.fraction;
        state.ResumeTiming();
        std::lock_guard lock(conn->mutex());
        sqlite3* h = conn->handle();
        // One transaction for the row, the shares and the tombstones, so the floor pays for a
        // single commit.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(h, "UPDATE honey_harvests SET weight = ?, updated_at = ? WHERE id = 'pull'", -1,
                           &row, nullptr);
        sqlite3_bind_double(row, 1, draft.weight);
        sqlite3_bind_int64(row, 2, apiary.now);
        sqlite3_step(row);
        sqlite3_finalize(row);
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM honey_harvest_allocations WHERE harvest_id = 'pull'", -1, &read,
                           nullptr);
        // The statements used per share are prepared once and reset after each use, so the loop
        // pays for binding and stepping, not for parsing SQL.
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(h,
                           "UPDATE honey_harvest_allocations SET fraction = ?, updated_at = ? WHERE id = ?",
                           -1, &update, nullptr);
        sqlite3_stmt* remove = nullptr;
        sqlite3_prepare_v2(h, "DELETE FROM honey_harvest_allocations WHERE id = ?", -1, &remove, nullptr);
        sqlite3_stmt* tomb = nullptr;
        sqlite3_prepare_v2(
            h,
            "INSERT OR REPLACE INTO deleted_rows (id, entity_table, row_id, deleted_at, device_id, "
            "payload_json) VALUES (?, 'honey_harvest_allocations', ?, ?, 'd', '{}')",
            -1, &tomb, nullptr);
        while (sqlite3_step(read) == SQLITE_ROW) {
            // Columns are taken by position from SELECT *, so the table has to keep id first,
            // hive_id third and fraction fourth. The text is copied because SQLite's pointer is
            // good only until the next step.
            const QByteArray id(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
            const QByteArray hive(reinterpret_cast<const char*>(sqlite3_column_text(read, 2)));
            const double fraction = sqlite3_column_double(read, 3);
            const auto it = wanted.find(hive);
            // A stored share that is no longer wanted is deleted and leaves a tombstone under its
            // own id. The same id can come round again: floor-hive2 is inserted in round 1,
            // dropped in round 2, inserted in round 5 and dropped in round 6, which is why the
            // tombstone is written with OR REPLACE.
            if (it == wanted.end()) {
                sqlite3_bind_text(remove, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                sqlite3_step(remove);
                sqlite3_reset(remove);
                sqlite3_bind_text(tomb, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(tomb, 2, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(tomb, 3, apiary.now);
                sqlite3_step(tomb);
                sqlite3_reset(tomb);
                continue;
            }
            // A share with the same fraction is left alone, so only changed ones cost a write.
            if (it->second != fraction) {
                sqlite3_bind_double(update, 1, it->second);
                sqlite3_bind_int64(update, 2, apiary.now);
                sqlite3_bind_text(update, 3, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                sqlite3_step(update);
                sqlite3_reset(update);
            }
            // What is matched is taken out, so after the loop the map holds just the shares that
            // have no stored row.
            wanted.erase(it);
        }
        // The read is finalized before anything is inserted; a new row added while it is open
        // could turn up in it.
        for (sqlite3_stmt* s : {read, update, remove, tomb})
            sqlite3_finalize(s);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            h,
            "INSERT OR REPLACE INTO honey_harvest_allocations (id, harvest_id, hive_id, fraction) "
            "VALUES (?, 'pull', ?, ?)",
            -1, &insert, nullptr);
        for (const auto& [hive, fraction] : wanted) {
            // The id is made from the hive, giving "floor-hive2", so it cannot equal the "share"
            // ids written at the start.
            const QByteArray id = "floor-" + hive;
            sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, hive.constData(), int(hive.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, fraction);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BM_HoneyHarvestSaveFloor)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_HoneyHarvestFormReady(benchmark::State& state) {
    CreditedApiary apiary;
    const QString path = apiary.path;
    // Read once, outside the measured time, and handed to each form as the harvest to correct.
    const auto pull = apiary.db.honeyHarvests().findById(QStringLiteral("pull"));
    for (auto _ : state) {
        const auto container = bench::benchContainer(path);
        // The measured time is set by hand from the first paint, with hivesLoaded() deciding when
        // the form counts as ready. The container is new for each opening and made before that
        // time starts.
        state.SetIterationTime(bench::firstPaintSeconds(
            [&](QWidget* window) {
                return new HoneyHarvestFormScreen(std::nullopt, pull, container.get(), window);
            },
            [&](auto* screen) { return screen->hivesLoaded(); }));
    }
    state.counters["budget_ms"] = 100;
}
BENCHMARK(BM_HoneyHarvestFormReady)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
