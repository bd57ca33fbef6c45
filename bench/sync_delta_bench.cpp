// Sync deltas over a garden of 10^5 rows and 300 photos: collecting from the epoch and from a
// minute ago (time and JSON size), and applying a delta to a fresh file and again to the same one,
// against the floor of raw prepared upserts of the same rows.

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/services/sync/lan_sync_service.h"
#include "data/services/sync/sync_service.h"
#include "platform/clock.h"
#include "platform/secret_store.h"
#include "platform/standard_folders.h"
#include "synthetic/bulk_insert.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <sys/resource.h>

using namespace vd;

namespace {

// Measures collecting a sync delta, applying it, writing the same rows with raw upserts, and
// pairing two installations over loopback. One source garden is built on first use and shared; its
// full delta is cached for the apply and upsert benchmarks, which write to a new target file in
// each iteration. The documents folder is a static override, so it has to point at the right side
// before that side collects or applies. The garden's row times are counted from this fixed moment,
// so which rows are recent does not depend on the day of the run.
constexpr std::int64_t kSyncBenchNow = 1'750'000'000;

// On Linux ru_maxrss is in KiB, so the division gives MiB. It is the peak of the whole process and
// never falls, so it includes whatever ran earlier.
double syncBenchPeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// One source garden for the whole run: 1,000 crops, 4,000 varieties, 45,000 plantings, 49,700
// reminders and 300 photos with their files; the last 1% of each table changed a second ago.
struct SyncBenchGarden {
    // Declared first so that it is destroyed last, after db has closed its file inside it.
    QTemporaryDir dir;
    std::unique_ptr<GardenDatabase> db;
    QString documents;

    SyncBenchGarden() {
        documents = dir.filePath(QStringLiteral("documents"));
        // QFile does not create missing folders, so the photo folder has to exist before the files
        // are written.
        QDir().mkpath(documents + QStringLiteral("/photos"));
        db = std::make_unique<GardenDatabase>(dir.filePath(QStringLiteral("source.sqlite")));
        sqlite3* raw = db->connection()->handle();
        // With count 1,000, rows 990 to 999 are stamped one second ago and the others 90,000 s, or
        // 25 hours, ago. A cut-off of one minute falls between the two groups.
        const auto stamp = [](int i, int count) {
            return kSyncBenchNow - (i >= count - count / 100 ? 1 : 90'000);
        };
        // All 100,000 rows share one transaction, which avoids a commit per row. Parents are
        // written before the rows that name them: crops, varieties, then plantings.
        db->transaction([&] {
            BulkInsert crops(raw, "INSERT INTO crops (id, name, updated_at) VALUES (?, ?, ?)");
            for (int i = 0; i < 1000; ++i)
                crops.text(1, "crop-" + QByteArray::number(i))
                    .text(2, "Crop " + QByteArray::number(i))
                    .integer(3, stamp(i, 1000))
                    .run();
            BulkInsert varieties(raw,
                                 "INSERT INTO varieties (id, crop_id, name, updated_at) VALUES (?, ?, ?, ?)");
            // The modulo spreads varieties evenly, four to a crop: variety-2345 belongs to
            // crop-345, as do 345, 1345 and 3345.
            for (int i = 0; i < 4000; ++i)
                varieties.text(1, "variety-" + QByteArray::number(i))
                    .text(2, "crop-" + QByteArray::number(i % 1000))
                    .text(3, "Variety " + QByteArray::number(i))
                    .integer(4, stamp(i, 4000))
                    .run();
            BulkInsert plantings(
                raw, "INSERT INTO plantings (id, variety_id, started_method, started_date, notes, "
                     "quantity, updated_at) VALUES (?, ?, 'directSow', ?, ?, ?, ?)");
            // Every variety gets 11 plantings and the first 1,000 get a twelfth, since 45,000 is
            // 11 × 4,000 + 1,000. Start dates are one second apart and quantities run from 1 to
            // 12.
            for (int i = 0; i < 45'000; ++i)
                plantings.text(1, "planting-" + QByteArray::number(i))
                    .text(2, "variety-" + QByteArray::number(i % 4000))
                    .integer(3, kSyncBenchNow - 200'000 + i)
                    .text(4, "Row " + QByteArray::number(i % 40))
                    .integer(5, i % 12 + 1)
                    .integer(6, stamp(i, 45'000))
                    .run();
            BulkInsert reminders(raw, "INSERT INTO reminders (id, title, scheduled_for, status, updated_at) "
                                      "VALUES (?, ?, ?, ?, ?)");
            // Due times run forward from now, one minute apart, and every third reminder, starting
            // with number 0, is completed.
            for (int i = 0; i < 49'700; ++i)
                reminders.text(1, "reminder-" + QByteArray::number(i))
                    .text(2, "Water bed " + QByteArray::number(i % 90))
                    .integer(3, kSyncBenchNow + i * 60)
                    .text(4, i % 3 ? "pending" : "completed")
                    .integer(5, stamp(i, 49'700))
                    .run();
            BulkInsert photos(raw,
                              "INSERT INTO photos (id, target_type, target_id, file_path, thumbnail_path, "
                              "created_at) VALUES (?, 'planting', ?, ?, ?, ?)");
            // The length is passed explicitly because these are raw bytes, not text. With 60,004
            // and 6,004 bytes a pair, 300 photos take about 19.8 MB on disk.
            const QByteArray mainBytes = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(60'000, 'm');
            const QByteArray thumbBytes = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(6'000, 't');
            for (int i = 0; i < 300; ++i) {
                // The number is padded with zeros to twelve digits, so i = 7 ends in 000000000007
                // and every id has the same length.
                const QByteArray id =
                    QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QChar(u'0')).toLatin1();
                // The stored paths are relative to the documents folder and match the files
                // written below. Photos do not use stamp: all of them were created 25 hours ago.
                photos.text(1, id)
                    .text(2, "planting-" + QByteArray::number(i))
                    .text(3, "photos/" + id + ".jpg")
                    .text(4, "photos/" + id + "_thumb.jpg")
                    .integer(5, kSyncBenchNow - 90'000)
                    .run();
                for (const auto& [name, bytes] :
                     {std::pair(id + ".jpg", mainBytes), std::pair(id + "_thumb.jpg", thumbBytes)}) {
                    QFile file(documents + QStringLiteral("/photos/") + QString::fromLatin1(name));
                    file.open(QIODevice::WriteOnly);
                    file.write(bytes);
                }
            }
        });
    }

    // Sets the folder on every call because other benchmarks point it elsewhere. The override
    // stays in place afterwards, so the caller has to replace or clear it.
    SyncCollection collect(const QDateTime& since) {
        StandardFolders::overrideDocuments(documents);
        return SyncService(*db).collectSince(since);
    }
    // Built on the first call, which is slow, so callers fetch it before their timed loop.
    static SyncBenchGarden& instance() {
        static SyncBenchGarden garden;
        return garden;
    }
};

// The delta goes through JSON text and back, so the benchmarks apply what a receiver would have
// parsed rather than the collector's own objects. The static keeps one copy for the rest of the
// run.
const SyncDelta& syncBenchFullDelta() {
    static const SyncDelta delta = [] {
        ScopedClock clock(QDateTime::fromSecsSinceEpoch(kSyncBenchNow));
        return SyncDelta::fromJson(nlohmann::ordered_json::parse(
            SyncBenchGarden::instance().collect(QDateTime::fromSecsSinceEpoch(0)).delta.toJson().dump()));
    }();
    return delta;
}

void BM_SyncCollectSince(benchmark::State& state) {
    ScopedClock clock(QDateTime::fromSecsSinceEpoch(kSyncBenchNow));
    SyncBenchGarden& garden = SyncBenchGarden::instance();
    // With 1 the cut-off lies between the two stamps, so the 25-hour-old rows fall before it; with
    // 0 it is the epoch and precedes every row's stamp.
    const QDateTime since = QDateTime::fromSecsSinceEpoch(state.range(0) ? kSyncBenchNow - 60 : 0);
    std::size_t bytes = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const SyncCollection collected = garden.collect(since);
        // Turning the delta into text is part of the measured time, not just the queries.
        const std::string text = collected.delta.toJson().dump();
        // Overwritten rather than summed: every iteration collects the same garden, so the last
        // values stand for all.
        bytes = text.size();
        rows = 0;
        for (const auto& [table, list] : collected.delta.tables)
            rows += list.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["jsonMb"] = double(bytes) / 1e6;
    state.counters["rows"] = double(rows);
    StandardFolders::clearOverrides();
}
BENCHMARK(BM_SyncCollectSince)->ArgName("recent")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: into a fresh file; 1: the same delta again into a file that already holds it.
void BM_SyncApplyDelta(benchmark::State& state) {
    ScopedClock clock(QDateTime::fromSecsSinceEpoch(kSyncBenchNow));
    // Fetched before the loop, since the first call may build the garden and also points the
    // documents override at the source; the loop then sets its own folder.
    const SyncDelta& delta = syncBenchFullDelta();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        StandardFolders::overrideDocuments(dir.filePath(QStringLiteral("documents")));
        GardenDatabase target(dir.filePath(QStringLiteral("target.sqlite")));
        // Runs a trivial statement while timing is paused, so that first-use work on the new file
        // is not charged to the apply.
        target.execute(QStringLiteral("SELECT 1"));
        if (state.range(0))
            SyncService(target).applyDelta(delta);
        state.ResumeTiming();
        const SyncApplyReport report = SyncService(target).applyDelta(delta);
        benchmark::DoNotOptimize(report.failures.size());
    }
    // This peak also covers the source garden and the cached delta, which live in the same
    // process.
    state.counters["peakMb"] = syncBenchPeakMb();
    StandardFolders::clearOverrides();
}
BENCHMARK(BM_SyncApplyDelta)
    ->ArgName("repeated")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The floor: the delta's rows written by raw prepared upserts on the key, one statement per table.
void syncBenchRawUpserts(GardenDatabase& target, const SyncDelta& delta) {
    sqlite3* raw = target.connection()->handle();
    target.transaction([&] {
        target.execute(QStringLiteral("PRAGMA defer_foreign_keys = 1"));
        for (const auto& rule : kSyncTableRules) {
            const auto rows =
                delta.tables.find(QString::fromLatin1(rule.name.data(), qsizetype(rule.name.size())));
            // A table without an entry in the delta is skipped; one with an entry must hold at
            // least one row, because front() supplies the columns.
            if (rows == delta.tables.end())
                continue;
            std::string names, marks, sets;
            // The first row fixes the columns for the whole table. Later rows are bound by
            // position, so they need the same keys in the same order. Keys id and name give the
            // marks "?, ?" and the setting "name" = excluded."name", among others.
            for (const auto& [key, value] : rows->second.front().items()) {
                names += (names.empty() ? "\"" : ", \"") + key + '"';
                marks += marks.empty() ? "?" : ", ?";
                sets += (sets.empty() ? "\"" : ", \"") + key + "\" = excluded.\"" + key + '"';
            }
            // Only the first key column is the conflict target, so it must be unique by itself in
            // the target table.
            const std::string sql = "INSERT INTO \"" + std::string(rule.name) + "\" (" + names +
                                    ") VALUES (" + marks + ") ON CONFLICT (\"" + std::string(rule.keys[0]) +
                                    "\") DO UPDATE SET " + sets;
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr);
            for (const auto& row : rows->second) {
                int i = 1;
                for (const auto& [key, value] : row.items()) {
                    // Integers are tested first because is_number is true for them too, and
                    // binding them as doubles would lose precision above 2^53. Whatever is neither
                    // number nor string is bound as NULL.
                    if (value.is_number_integer())
                        sqlite3_bind_int64(stmt, i, value.get<std::int64_t>());
                    else if (value.is_number())
                        sqlite3_bind_double(stmt, i, value.get<double>());
                    else if (value.is_string())
                        sqlite3_bind_text(stmt, i, value.get_ref<const std::string&>().c_str(), -1,
                                          SQLITE_TRANSIENT);
                    else
                        sqlite3_bind_null(stmt, i);
                    // Advances for NULLs as well, which keeps later values on their own columns.
                    ++i;
                }
                sqlite3_step(stmt);
                // Makes the statement ready for the next row; every parameter is bound anew, so no
                // old value carries over.
                sqlite3_reset(stmt);
            }
            sqlite3_finalize(stmt);
        }
    });
}

void BM_SyncApplyRawUpsertFloor(benchmark::State& state) {
    const SyncDelta& delta = syncBenchFullDelta();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        GardenDatabase target(dir.filePath(QStringLiteral("target.sqlite")));
        target.execute(QStringLiteral("SELECT 1"));
        // The untimed first pass fills the file, so the timed pass finds every key present and
        // takes the update branch.
        if (state.range(0))
            syncBenchRawUpserts(target, delta);
        state.ResumeTiming();
        syncBenchRawUpserts(target, delta);
    }
}
BENCHMARK(BM_SyncApplyRawUpsertFloor)
    ->ArgName("repeated")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Pairing two installations over 127.0.0.1 (arg 1: the whole exchange, sealed both ways, with the
// user's consent given at once) against the same collecting and applying both ways without the
// network (arg 0). Each iteration starts from a copy of the source and an empty target.
class SyncBenchSecrets : public SecretStore {
public:
    // An absent key is reported as missing, which the caller can tell apart from a stored empty
    // value.
    SecretLookup read(const QString& key) override {
        return values.contains(key) ? SecretLookup::found(values.value(key)) : SecretLookup::missing();
    }
    bool write(const QString& key, const QString& value) override {
        values[key] = value;
        return true;
    }
    bool remove(const QString& key) override {
        values.remove(key);
        return true;
    }
    QHash<QString, QString> values;
};

class SyncBenchConsent : public PairingConsent {
public:
    // Answers before ask returns, so no waiting for a person enters the measured time.
    void ask(const PairingAsk&, std::function<void(bool)> answer) override { answer(true); }
};

void BM_LanSyncPairing(benchmark::State& state) {
    ScopedClock clock(QDateTime::fromSecsSinceEpoch(kSyncBenchNow));
    SyncBenchGarden& garden = SyncBenchGarden::instance();
    // Growth shows only where this benchmark rises above the process's earlier peak; if an earlier
    // one went higher, the counter stays at zero.
    const double rssBefore = syncBenchPeakMb();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("a.sqlite"));
        // VACUUM INTO needs a file that is absent or empty, which the new directory provides.
        // Changes made to side A then never reach the shared garden's database.
        garden.db->execute(QStringLiteral("VACUUM INTO ?"), {copy});
        GardenDatabase a(copy);
        GardenDatabase b(dir.filePath(QStringLiteral("b.sqlite")));
        a.execute(QStringLiteral("SELECT 1"));
        b.execute(QStringLiteral("SELECT 1"));
        // Only the database is copied; side A uses the garden's own documents folder in every
        // iteration.
        const QString docsA = garden.documents;
        const QString docsB = dir.filePath(QStringLiteral("documents-b"));
        QDir().mkpath(docsB + QStringLiteral("/photos"));
        state.ResumeTiming();
        if (state.range(0) == 0) {
            // The same data work as a pairing: everything of A into B, then everything of B into A.
            StandardFolders::overrideDocuments(docsA);
            const std::string fromA =
                SyncService(a).collectSince(QDateTime::fromSecsSinceEpoch(0)).delta.toJson().dump();
            // The override has to switch before B applies, or B would work in A's folder. It
            // switches back below before A applies.
            StandardFolders::overrideDocuments(docsB);
            SyncService(b).applyDelta(SyncDelta::fromJson(nlohmann::ordered_json::parse(fromA)));
            // B has applied A's delta by now, so the return trip carries those rows as well.
            const std::string fromB =
                SyncService(b).collectSince(QDateTime::fromSecsSinceEpoch(0)).delta.toJson().dump();
            StandardFolders::overrideDocuments(docsA);
            SyncService(a).applyDelta(SyncDelta::fromJson(nlohmann::ordered_json::parse(fromB)));
        } else {
            // Both installations run in one process and share the documents override, so each gets
            // an enterDevice hook that selects its own folder. Each also gets its own secret
            // store, so neither can read the other's keys.
            const auto side = [](GardenDatabase& db, const QString& docs) {
                return LanSyncDeps{.db = &db,
                                   .secrets = ProtectedSecrets(std::make_shared<SyncBenchSecrets>(), nullptr),
                                   .preferences = nullptr,
                                   .consent = std::make_shared<SyncBenchConsent>(),
                                   .dnsSd = nullptr,
                                   .bindAddresses = {QHostAddress(QHostAddress::LocalHost)},
                                   .enterDevice = [docs] { StandardFolders::overrideDocuments(docs); }};
            };
            // The listener has to be running first, because the client needs its code and port,
            // and it must stay alive until pair returns.
            auto listener = LanSyncService(side(b, docsB)).startListener([](const QString&) {});
            LanSyncService client(side(a, docsA));
            const TransferResult result =
                client.pair(listener->code(), QStringLiteral("127.0.0.1"), listener->port(), std::nullopt);
            if (result != TransferResult::success)
                state.SkipWithError("The pairing failed");
        }
    }
    state.counters["rssGrowthMb"] = syncBenchPeakMb() - rssBefore;
    StandardFolders::clearOverrides();
}
BENCHMARK(BM_LanSyncPairing)->ArgName("paired")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
