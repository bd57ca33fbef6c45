// The boot-time catalogue reconciliation: the check every start pays when the catalogue is
// current (hashing the shipped files and one key-value read), and a full run of all steps over a
// database seeded from an older catalogue that holds 2,000 plantings and 20,000 reminders.
#include "../tests/support/older_catalogue.h"
#include "data/db/garden_database.h"
#include "data/services/catalogue/catalog_update_service.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The reconciliation's crash-log notes would flood the console.
class QuietLog {
public:
    // Swaps in a handler that drops each Qt message and keeps the one that qInstallMessageHandler
    // returns, so the destructor can put it back. The handler belongs to the whole process, so
    // nested guards have to end in reverse order of their creation.
    QuietLog()
        : m_previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {}
    ~QuietLog() { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous;
};

// A garden on a temporary file, seeded from the older catalogue. `dir` stands before `db` because
// the database path is built from it; the destructor closes and frees the database first, so the
// file is no longer in use when the directory is deleted.
struct OlderGarden {
    static constexpr int kPlantings = 2000;
    static constexpr int kReminders = 20000;

    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    std::unique_ptr<vd::GardenDatabase> db =
        std::make_unique<vd::GardenDatabase>(dir->filePath(QStringLiteral("garden.sqlite")));

    OlderGarden() {
        vd::test::OlderCatalogue::seed(*db);
        QStringList varieties, rules;
        for (const auto& r : db->select(QStringLiteral("SELECT id FROM varieties ORDER BY id")))
            varieties << r.text(QStringLiteral("id"));
        for (const auto& r : db->select(QStringLiteral("SELECT id FROM lifecycle_rules ORDER BY id")))
            rules << r.text(QStringLiteral("id"));
        // One transaction holds all 22,000 inserts, which spares a commit for each row. The
        // indexing below takes a remainder by the list sizes, so the seeded catalogue must hold at
        // least one variety and one lifecycle rule.
        db->transaction([&] {
            for (int i = 0; i < kPlantings; ++i)
                db->execute(
                    QStringLiteral("INSERT INTO plantings (id, variety_id, started_method, started_date) "
                                   "VALUES (?, ?, 'transplant', ?)"),
                    {QStringLiteral("planting-%1").arg(i), varieties[(i * 7) % varieties.size()],
                     std::int64_t(1'700'000'000 + i * 3600)});
            // Most reminders carry a lifecycle key of an existing rule; every tenth one's rule is gone.
            for (int i = 0; i < kReminders; ++i) {
                // For example, i = 10 gives a pending reminder with the note
                // `[lifecycle-retired-rule-10-2025]`, a rule id made up here, while i = 11 takes
                // entry 143 modulo the rule count. In all 2,000 of the 20,000 reminders name a
                // retired rule.
                const QString rule =
                    i % 10 == 0 ? QStringLiteral("retired-rule-%1").arg(i) : rules[(i * 13) % rules.size()];
                db->execute(
                    QStringLiteral("INSERT INTO reminders (id, title, scheduled_for, status, notes) VALUES "
                                   "(?, 'Garden task', ?, ?, ?)"),
                    {QStringLiteral("reminder-%1").arg(i), std::int64_t(1'700'000'000 + i * 60),
                     QString::fromLatin1(i % 4 == 0 ? "completed" : "pending"),
                     QStringLiteral("[lifecycle-%1-%2]").arg(rule).arg(2024 + i % 3)});
            }
        });
    }
    ~OlderGarden() {
        db->close();
        db.reset();
    }
};

void BM_CatalogUpdateWhenCurrent(benchmark::State& state) {
    QuietLog quiet;
    vd::test::ShippedAssets shipped;
    OlderGarden garden;
    // This untimed run brings the database up to date, so the loop meets a current catalogue.
    vd::CatalogUpdateService(*garden.db).runIfNeeded();
    bool ran = false;
    for (auto _ : state)
        ran = vd::CatalogUpdateService(*garden.db).runIfNeeded().has_value();
    // Holds the outcome of the last iteration: 0 means that runIfNeeded returned an empty
    // optional.
    state.counters["ran"] = ran ? 1 : 0;
}
BENCHMARK(BM_CatalogUpdateWhenCurrent)->Unit(benchmark::kMillisecond);

void BM_CatalogUpdateOlderCatalogue(benchmark::State& state) {
    QuietLog quiet;
    vd::test::ShippedAssets shipped;
    vd::CatalogUpdateResult result;
    for (auto _ : state) {
        state.PauseTiming();
        // A run changes the database, so each iteration needs a freshly seeded garden. Seeding and
        // teardown happen while the timer is paused.
        auto garden = std::make_unique<OlderGarden>();
        state.ResumeTiming();
        result = vd::CatalogUpdateService(*garden->db).runIfNeeded().value_or(vd::CatalogUpdateResult{});
        state.PauseTiming();
        garden.reset();
        state.ResumeTiming();
    }
    state.counters["crops_added"] = result.cropsAdded;
    state.counters["varieties_added"] = result.varietiesAdded;
    state.counters["reminders_pruned"] = result.orphanedRemindersPruned;
    state.counters["failed_steps"] = static_cast<double>(result.failedSteps.size());
}
BENCHMARK(BM_CatalogUpdateOlderCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
