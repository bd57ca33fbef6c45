// The Insights tab on a large one-place garden (per 1×: 20,000 plantings, 50,000 reminders, 20
// hives with 1,000 inspections, 200 birds with five years of logs, 100 animals, 100,000 finance
// entries over ten years) and on ten times that: from building the screen until every section's
// reads are in and the window is painted, and the memory the process took meanwhile, against the
// same screen on a file with only the catalogue, a profile and a place.
#include "data/api/on_worker.h"
#include "data/db/connection.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "features/insights/insights_screen.h"
#include "first_paint.h"
#include "peak_resident.h"
#include "platform/clock.h"
#include "synthetic/bulk_insert.h"
#include "synthetic/synthetic_apiary.h"
#include "synthetic/synthetic_flock.h"
#include "synthetic/synthetic_garden.h"
#include "synthetic/synthetic_herd.h"

#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>

using namespace vd;

namespace {

constexpr int kInsightsCrops = 600;

synthetic::PlanningGardenSize insightsCatalogue() {
    return {.crops = kInsightsCrops,
            .varietiesPerCrop = 1,
            .rulesPerTemplate = 0,
            .seedRows = 0,
            .plots = 40,
            .plantings = 0};
}

// The records of years on the catalogue's varieties, `scale` times the 1× garden.
void addInsightsYears(GardenDatabase& db, int scale) {
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    const int plantings = 20'000 * scale, reminders = 50'000 * scale, entries = 100'000 * scale;
    db.transaction([&] {
        auto connection = db.connection();
        static const char* statuses[] = {"active", "active", "active", "planned", "archived"};
        {
            BulkInsert insert(connection->handle(),
                              "INSERT INTO plantings (id, variety_id, property_id, location_text, "
                              "started_method, started_date, status, notes) VALUES (?, ?, 'home', ?, "
                              "'directSow', ?, ?, 'Sown thinly, watered in; keep an eye on slugs.')");
            for (int i = 0; i < plantings; ++i) {
                insert.text(1, "p" + QByteArray::number(i))
                    .text(2, synthetic::PlanningGarden::varietyId(i % kInsightsCrops, 0).toUtf8())
                    .text(3, "Row " + QByteArray::number(i % 12))
                    .integer(4, now - i * 3600LL)
                    .text(5, statuses[i % 5]);
                insert.run();
            }
        }
        {
            static const char* states[] = {"pending", "fired", "snoozed", "completed", "dismissed"};
            BulkInsert insert(connection->handle(),
                              "INSERT INTO reminders (id, title, body, scheduled_for, status, property_id) "
                              "VALUES (?, ?, 'Look under the leaves for eggs and water at the base.', ?, ?, "
                              "'home')");
            for (int i = 0; i < reminders; ++i) {
                insert.text(1, "r" + QByteArray::number(i))
                    .text(2, "Check planting " + QByteArray::number(i % plantings))
                    .integer(3, now + (i % 360 - 180) * 86'400LL)
                    .text(4, states[i % 5]);
                insert.run();
            }
        }
        {
            static const char* categories[] = {"feed", "seed", "labor", "eggSale", "produceSale"};
            BulkInsert insert(connection->handle(),
                              "INSERT INTO finance_entries (id, entry_type, amount, currency_code, "
                              "occurred_at, category, property_id, created_at, updated_at) VALUES (?, ?, ?, "
                              "'USD', ?, ?, 'home', ?, ?)");
            const std::int64_t span = 10LL * 365 * 86'400;
            for (int i = 0; i < entries; ++i) {
                const std::int64_t at = now - span + span * i / entries;
                insert.text(1, "f" + QByteArray::number(i))
                    .text(2, i % 5 >= 3 ? "sale" : "expense")
                    .text(3, QByteArray::number(1.0 + (i % 1000) / 100.0, 'g', 17))
                    .integer(4, at)
                    .text(5, categories[i % 5])
                    .integer(6, at)
                    .integer(7, at);
                insert.run();
            }
        }
    });
    synthetic::SyntheticApiary::addTo(db, {.places = 1,
                                           .hives = 20 * scale,
                                           .yards = 2,
                                           .inspections = 1'000 * scale,
                                           .events = 500 * scale,
                                           .treatments = 200 * scale,
                                           .harvests = 200 * scale});
    synthetic::SyntheticFlock::addTo(db, {.flocks = 2, .birds = 200 * scale, .birdEvents = 1'000 * scale});
    synthetic::SyntheticHerd::addTo(
        db, {.animals = 100 * scale, .events = 2'000 * scale, .firstYear = QDate::currentDate().year() - 4});
    db.execute(
        QStringLiteral("UPDATE user_profile SET has_other_animals = 1, has_bees = 1, has_chickens = 1"));
}

// Whether neither the data thread, a pool thread nor the screen's own thread has worked for
// 300 ms: every read is in and shown. The screen's thread has worked when the events it ran since
// the last look took longer than an idle turn does.
class InsightsQuiet {
public:
    bool operator()() {
        const auto now = std::chrono::steady_clock::now();
        if (QThreadPool::globalInstance()->activeThreadCount() > 0 || workerPool()->activeThreadCount() > 0 ||
            DataThread::pool()->activeThreadCount() > 0 || now - m_looked > std::chrono::milliseconds(1))
            m_since = now;
        m_looked = now;
        return now - m_since > std::chrono::milliseconds(300);
    }

private:
    std::chrono::steady_clock::time_point m_since = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_looked = m_since;
};

struct InsightsPaint {
    double seconds = 0;
    double megabytes = 0;
};

InsightsPaint paintInsights(ProviderContainer& container) {
    malloc_trim(0);
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    InsightsPaint out;
    // The quiet time is not the screen's.
    out.seconds =
        bench::firstPaintSeconds([&](QWidget* window) { return new InsightsScreen(window, &container); },
                                 [quiet = InsightsQuiet()](QWidget*) mutable { return quiet(); }) -
        0.3;
    out.megabytes = double(peakResidentBytes() - before) / (1024.0 * 1024.0);
    // The closed screen lets go of its sections' reads, as the program's event loop does before
    // the tab opens again: the next opening reads them anew.
    container.flush();
    return out;
}

void BM_InsightsScreenFirstPaint(benchmark::State& state) {
    const int scale = int(state.range(0));
    synthetic::PlanningGarden empty(insightsCatalogue());
    synthetic::PlanningGarden large(insightsCatalogue());
    addInsightsYears(large.db, scale);
    auto emptyContainer = bench::benchContainer(empty.path);
    auto container = bench::benchContainer(large.path);
    // Each file's screen once first, as the program has been started before.
    paintInsights(*emptyContainer);
    paintInsights(*container);
    InsightsPaint bare, full;
    for (auto _ : state) {
        bare = paintInsights(*emptyContainer);
        full = paintInsights(*container);
        state.SetIterationTime(full.seconds);
    }
    state.counters["scale"] = scale;
    state.counters["paint_ms"] = full.seconds * 1e3;
    state.counters["empty_ms"] = bare.seconds * 1e3;
    state.counters["vs_empty"] = full.seconds / std::max(bare.seconds, 1e-9);
    state.counters["mb"] = full.megabytes;
    state.counters["empty_mb"] = bare.megabytes;
}
BENCHMARK(BM_InsightsScreenFirstPaint)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
