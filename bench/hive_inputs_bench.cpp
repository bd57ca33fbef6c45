// The Hives list's inputs and a hive page's, over 100 hives with ten years of records each (50
// inspections and 100 events a year, three harvests, a queen a year, stays away): from the first
// watch until every input holds its value (budgets 150 ms and 100 ms), each against the floor of
// raw prepared statements stepping the same rows. Then 300 hives' tags as one PDF sheet (3 s).
#include "data/db/connection.h"
#include "data/services/apiary/hive_queries.h"
#include "data/services/apiary/public/hive_tag_sheet.h"
#include "features/apiary/hive_providers.h"
#include "features/apiary/swarm_providers.h"
#include "plant_garden.h"
#include "synthetic/synthetic_apiary.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <sqlite3.h>

using namespace vd;
using namespace vd::bench;
using vd::synthetic::SyntheticApiary;

namespace {

// These two set the totals handed to the synthetic apiary: 100 hives × 10 years × 50 is 50,000
// inspections, 500 a hive on average. The event check at the end of the hive page's benchmark uses
// the years as well.
constexpr int kInputHives = 100;
constexpr int kInputYears = 10;
// Bound as property_id in the floor's two queries on hives, which also take the hives with no
// property.
const QString kInputPlace = QStringLiteral("home");

// Built on the first call and shared by the benchmarks that ask for it; they call it before their
// loops, so filling it is not in their figures. The 80 events and 20 feedings together make the
// hundred a year. Rows that one benchmark inserts stay for whatever runs after it.
SyntheticApiary& tenYearApiary() {
    static SyntheticApiary apiary({.places = 2,
                                   .hives = kInputHives,
                                   .yards = 6,
                                   .inspections = kInputHives * kInputYears * 50,
                                   .events = kInputHives * kInputYears * 80,
                                   .feedings = kInputHives * kInputYears * 20,
                                   .treatments = kInputHives * kInputYears,
                                   .harvests = kInputHives * kInputYears * 3,
                                   .queensPerHive = kInputYears,
                                   .stays = kInputHives * kInputYears,
                                   .years = kInputYears});
    return apiary;
}

// Runs the work on the calling thread and returns its seconds, by a clock that changes to the
// system time do not move. The library's own time for a pass also takes in the floor, so the
// counters built from this function are the figures to hold against a budget.
double hiveInputSeconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Steps every row of each statement (its one text parameter bound), touching every column.
struct HiveRawReads {
    // Borrowed from the connection, whose lock is held by hiveRawReadSeconds for as long as this
    // is in use.
    sqlite3* handle;
    std::int64_t bytes = 0;
    // An empty bind leaves the statement as prepared, which suits those without a parameter.
    // Otherwise the text goes to parameter 1, and SQLITE_TRANSIENT has SQLite take its own copy.
    void step(const char* sql, const QByteArray& bind = {}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
        if (!bind.isEmpty())
            sqlite3_bind_text(stmt, 1, bind.constData(), int(bind.size()), SQLITE_TRANSIENT);
        // Asking for a column's byte length makes SQLite produce the value: a number is turned
        // into text for it, and NULL adds 0. The sum is there only to give the loop a result.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                bytes += sqlite3_column_bytes(stmt, c);
        sqlite3_finalize(stmt);
    }
};

// The lock is taken before the clock starts, so waiting for it is not counted, and it is held
// until the reads are over. One HiveRawReads serves the whole callback and sums over all its
// statements; handing that sum to DoNotOptimize keeps it from being dropped as unused.
double hiveRawReadSeconds(GardenDatabase& db, const std::function<void(HiveRawReads&)>& reads) {
    auto connection = db.connection();
    std::lock_guard lock(connection->mutex());
    HiveRawReads raw{connection->handle()};
    const double seconds = hiveInputSeconds([&] { reads(raw); });
    benchmark::DoNotOptimize(raw.bytes);
    return seconds;
}

// Both are asked because a state may carry a value while another load is under way; that does not
// count as held.
template <class P> bool hiveInputHeld(ProviderContainer& container, const P& provider) {
    const auto state = container.readAsync(provider);
    return state.hasValue() && !state.isLoading();
}

// The condition is tested before the first settle, so inputs that already hold cost no extra turn.
// After 20 seconds the loop ends whatever the state, so an input that never holds shows as a huge
// time instead of looping forever.
void settleHiveInputs(ProviderContainer& container, const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < give_up)
        settle(container);
}

// Takes sums in seconds over all passes and reports the mean in milliseconds: 0.6 s over 5 passes
// is 0.6 × 1000 / 5 = 120. The ratio needs no division by the passes, as they cancel out, and a
// floor of zero gives 0. A budget of 0 means there is none, and its counter is left out.
void hiveInputsReport(benchmark::State& state, double inputs, double floor, double budgetMs) {
    const double n = double(state.iterations());
    state.counters["inputs_ms"] = inputs * 1e3 / n;
    state.counters["floor_ms"] = floor * 1e3 / n;
    state.counters["ratio_to_floor"] = floor > 0 ? inputs / floor : 0;
    if (budgetMs > 0)
        state.counters["budget_ms"] = budgetMs;
}

// What the Hives list watches: the active hives, how many are archived, the yards, the apiary
// harvests (their number and the newest five), and each listed hive's card (queen, newest
// inspection, chip).
void BM_HiveListInputs(benchmark::State& state) {
    auto& apiary = tenYearApiary();
    double inputs = 0, floor = 0;
    for (auto _ : state) {
        // A new container for each pass, made before the clock starts, so no provider still holds
        // a value from the pass before.
        auto container = containerOn(apiary.path);
        std::vector<std::unique_ptr<ProviderSubscription>> watching;
        inputs += hiveInputSeconds([&] {
            watching.push_back(container->listen(activeHivesProvider, [](const auto&) {}));
            watching.push_back(container->listen(archivedHiveCountProvider, [](const auto&) {}));
            watching.push_back(container->listen(apiariesProvider, [](const auto&) {}));
            watching.push_back(container->listen(apiaryHarvestsProvider, [](const auto&) {}));
            // The cards cannot be watched yet: their ids come from the active hives, so the first
            // four inputs have to hold before the second round of watching begins. Both rounds are
            // inside the timed part.
            settleHiveInputs(*container, [&] {
                return hiveInputHeld(*container, activeHivesProvider) &&
                       hiveInputHeld(*container, archivedHiveCountProvider) &&
                       hiveInputHeld(*container, apiariesProvider) &&
                       hiveInputHeld(*container, apiaryHarvestsProvider);
            });
            const auto hives = container->readAsync(activeHivesProvider).value();
            for (const Hive& hive : hives)
                watching.push_back(container->listen(hiveCardProvider(hive.id), [](const auto&) {}));
            // Each poll stops at the first card that does not hold yet, so a poll while cards are
            // still loading rarely walks the whole list.
            settleHiveInputs(*container, [&] {
                for (const Hive& hive : hives)
                    if (!hiveInputHeld(*container, hiveCardProvider(hive.id)))
                        return false;
                return true;
            });
        });
        const auto hives = container->readAsync(activeHivesProvider).value();
        // Keeps a nearly empty list from passing as a fast one. The run is marked as failed,
        // though the rest of this pass is still carried out.
        if (hives.size() < 50)
            state.SkipWithError("too few active hives");
        // The floor reads the cards of the very hives the provider listed. It runs six statements
        // for the list and two for each hive, each prepared anew: 60 hives would make 6 + 2 × 60 =
        // 126.
        floor += hiveRawReadSeconds(apiary.db, [&](HiveRawReads& raw) {
            raw.step(
                "SELECT * FROM hives WHERE status = 'active' AND (property_id = ? OR property_id IS NULL) "
                "ORDER BY name",
                kInputPlace.toUtf8());
            raw.step("SELECT COUNT(*) FROM hives WHERE status = 'archived' AND (property_id = ? OR "
                     "property_id IS NULL)",
                     kInputPlace.toUtf8());
            raw.step("SELECT * FROM apiaries ORDER BY name");
            raw.step("SELECT COUNT(*) FROM honey_harvests WHERE hive_id IS NULL");
            raw.step("SELECT * FROM honey_harvests WHERE hive_id IS NULL ORDER BY harvested_at DESC LIMIT 5");
            raw.step("SELECT * FROM user_profile");
            for (const Hive& hive : hives) {
                raw.step("SELECT * FROM queens WHERE hive_id = ? AND end_date IS NULL "
                         "ORDER BY introduction_date DESC LIMIT 1",
                         hive.id.toUtf8());
                raw.step(
                    "SELECT * FROM hive_inspections WHERE hive_id = ? ORDER BY inspected_at DESC LIMIT 1",
                    hive.id.toUtf8());
            }
        });
        // Outside the timed part: the subscriptions are dropped and the data thread drained while
        // the container still exists, before the next pass makes its own.
        watching.clear();
        DataThread::drain();
    }
    hiveInputsReport(state, inputs, floor, 150);
}
BENCHMARK(BM_HiveListInputs)->Unit(benchmark::kMillisecond)->Iterations(5);

// What a hive page watches (the weather aside, which is the network's): the hive, where it stands,
// its queens, inspections, harvests, events and a swarm not yet caught.
void BM_HivePageInputs(benchmark::State& state) {
    auto& apiary = tenYearApiary();
    const QString hive = SyntheticApiary::hiveId(12);
    double inputs = 0, floor = 0;
    std::size_t events = 0;
    for (auto _ : state) {
        auto container = containerOn(apiary.path);
        std::vector<std::unique_ptr<ProviderSubscription>> watching;
        // All eight inputs are watched before the first wait, so the time runs until the last of
        // them holds and is not a sum of eight separate waits.
        inputs += hiveInputSeconds([&] {
            watching.push_back(container->listen(hiveByIdProvider(hive), [](const auto&) {}));
            watching.push_back(container->listen(resolvedHiveLocationProvider(hive), [](const auto&) {}));
            watching.push_back(container->listen(currentQueenProvider(hive), [](const auto&) {}));
            watching.push_back(container->listen(allQueensForHiveProvider(hive), [](const auto&) {}));
            watching.push_back(container->listen(inspectionsForHiveProvider(hive), [](const auto&) {}));
            watching.push_back(container->listen(harvestsForHiveProvider(hive), [](const auto&) {}));
            watching.push_back(container->listen(eventsForHiveProvider(hive), [](const auto&) {}));
            watching.push_back(container->listen(pendingSwarmProvider(hive), [](const auto&) {}));
            settleHiveInputs(*container, [&] {
                return hiveInputHeld(*container, hiveByIdProvider(hive)) &&
                       hiveInputHeld(*container, resolvedHiveLocationProvider(hive)) &&
                       hiveInputHeld(*container, currentQueenProvider(hive)) &&
                       hiveInputHeld(*container, allQueensForHiveProvider(hive)) &&
                       hiveInputHeld(*container, inspectionsForHiveProvider(hive)) &&
                       hiveInputHeld(*container, harvestsForHiveProvider(hive)) &&
                       hiveInputHeld(*container, eventsForHiveProvider(hive)) &&
                       hiveInputHeld(*container, pendingSwarmProvider(hive));
            });
        });
        events = container->readAsync(eventsForHiveProvider(hive)).value().size();
        const QByteArray id = hive.toUtf8();
        floor += hiveRawReadSeconds(apiary.db, [&](HiveRawReads& raw) {
            raw.step("SELECT * FROM hives WHERE id = ?", id);
            // Where the hive stands takes three statements in the floor: its location periods, the
            // yards, and the property found through the hive's own row.
            raw.step("SELECT * FROM hive_location_periods WHERE hive_id = ? ORDER BY started_at DESC", id);
            raw.step("SELECT * FROM apiaries ORDER BY name");
            raw.step("SELECT * FROM properties WHERE id = (SELECT property_id FROM hives WHERE id = ?)", id);
            raw.step("SELECT * FROM queens WHERE hive_id = ? AND end_date IS NULL "
                     "ORDER BY introduction_date DESC LIMIT 1",
                     id);
            raw.step("SELECT * FROM queens WHERE hive_id = ? ORDER BY introduction_date DESC", id);
            raw.step("SELECT * FROM hive_inspections WHERE hive_id = ? ORDER BY inspected_at DESC", id);
            raw.step("SELECT * FROM honey_harvests WHERE hive_id = ? ORDER BY harvested_at DESC", id);
            raw.step("SELECT * FROM hive_events WHERE hive_id = ? ORDER BY occurred_at DESC", id);
        });
        watching.clear();
        DataThread::drain();
    }
    // The limit is 10 × 50 = 500 events, while the apiary was asked for 800 a hive on average
    // without the feedings, which leaves room for an uneven spread. The count is that of the last
    // pass.
    if (events < std::size_t(kInputYears * 50))
        state.SkipWithError("the hive has too few events");
    state.counters["events"] = double(events);
    hiveInputsReport(state, inputs, floor, 100);
}
BENCHMARK(BM_HivePageInputs)->Unit(benchmark::kMillisecond)->Iterations(10);

// One inspection written for a hive while the Hives list and that hive's page are watched: until
// its card and its page list show it. Counted: how many other hives' cards heard a value again
// (none: the insert's change names its hive, and the cards follow their own hive's rows). The
// floor: the raw insert and the reads of that hive's card and page list.
void BM_HiveInspectionInsert(benchmark::State& state) {
    auto& apiary = tenYearApiary();
    const QString hive = SyntheticApiary::hiveId(12);
    // One container serves all passes here, unlike in the two benchmarks above: what is measured
    // is a change reaching inputs that already hold, not their first load.
    auto container = containerOn(apiary.path);
    std::vector<std::unique_ptr<ProviderSubscription>> watching;
    watching.push_back(container->listen(activeHivesProvider, [](const auto&) {}));
    settleHiveInputs(*container, [&] { return hiveInputHeld(*container, activeHivesProvider); });
    std::map<QString, int> heard;
    const auto hives = container->readAsync(activeHivesProvider).value();
    // Each listener takes its hive's id by value but the map by reference, so the map has to
    // outlive the subscriptions. Only settled values are counted; a loading state is passed over.
    for (const Hive& h : hives)
        watching.push_back(container->listen(hiveCardProvider(h.id), [&heard, id = h.id](const auto& v) {
            if (v.hasValue() && !v.isLoading())
                ++heard[id];
        }));
    watching.push_back(container->listen(inspectionsForHiveProvider(hive), [](const auto&) {}));
    // Every card has to hold before the first insert, or its first value would be counted as one
    // heard again.
    settleHiveInputs(*container, [&] {
        for (const Hive& h : hives)
            if (!hiveInputHeld(*container, hiveCardProvider(h.id)))
                return false;
        return hiveInputHeld(*container, inspectionsForHiveProvider(hive));
    });
    // True once the given inspection is both the card's newest and the first of the page's list.
    // Each value is tested for presence before it is read, so a list still empty or loading simply
    // gives false.
    const auto shows = [&](const QString& id) {
        const auto card = container->readAsync(hiveCardProvider(hive));
        const auto list = container->readAsync(inspectionsForHiveProvider(hive));
        return card.hasValue() && card.value().newestInspection && card.value().newestInspection->id == id &&
               list.hasValue() && !list.value().empty() && list.value().front().id == id;
    };
    double inputs = 0, floor = 0, otherCards = 0;
    int n = 0;
    for (auto _ : state) {
        const QString id = QStringLiteral("bench-insert-%1").arg(++n);
        heard.clear();
        inputs += hiveInputSeconds([&] {
            // The date is moved ahead by the pass number, so the new row sorts first: pass 3
            // writes three seconds ahead, later than the rows of passes 1 and 2 and than their raw
            // ones, which carry the plain time. With an equal date, another row could stay first
            // and the wait would run to its limit.
            apiary.db.hiveInspections().insert(
                HiveInspectionsCompanion{.id = id,
                                         .hiveId = hive,
                                         .inspectedAt = QDateTime::currentDateTime().addSecs(n),
                                         .varroaCount = 2});
            settleHiveInputs(*container, [&] { return shows(id); });
        });
        // Read once the insert shows. The hive's own card is meant to hear the change, so it is
        // left out; the rest adds up over the passes and is divided by their number at the end.
        for (const auto& [other, times] : heard)
            if (other != hive)
                otherCards += times;
        const QByteArray hiveKey = hive.toUtf8();
        const QByteArray rawId = (id + QStringLiteral("-raw")).toUtf8();
        floor += hiveRawReadSeconds(apiary.db, [&](HiveRawReads& raw) {
            // Written under its own "-raw" id so that it cannot clash with the row just inserted.
            // No BEGIN surrounds it, so it commits by itself and the floor includes that commit.
            // Both rows stay, so the hive's list grows by two each pass.
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(raw.handle,
                               "INSERT INTO hive_inspections (id, hive_id, inspected_at, varroa_count) "
                               "VALUES (?, ?, strftime('%s', 'now'), 2)",
                               -1, &insert, nullptr);
            sqlite3_bind_text(insert, 1, rawId.constData(), int(rawId.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, hiveKey.constData(), int(hiveKey.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_finalize(insert);
            raw.step("SELECT * FROM hive_inspections WHERE hive_id = ? ORDER BY inspected_at DESC LIMIT 1",
                     hiveKey);
            raw.step("SELECT * FROM queens WHERE hive_id = ? AND end_date IS NULL "
                     "ORDER BY introduction_date DESC LIMIT 1",
                     hiveKey);
            raw.step("SELECT * FROM hive_inspections WHERE hive_id = ? ORDER BY inspected_at DESC", hiveKey);
        });
    }
    hiveInputsReport(state, inputs, floor, 0);
    state.counters["other_cards_heard"] = otherCards / double(state.iterations());
    // The card listeners write to the map of counts, which is declared after this vector and would
    // be destroyed before it. Clearing here ends the subscriptions while the map still exists.
    watching.clear();
    DataThread::drain();
}
BENCHMARK(BM_HiveInspectionInsert)->Unit(benchmark::kMillisecond)->Iterations(5);

// 300 hives' tags, read and laid out as one PDF sheet.
void BM_ThreeHundredHiveTags(benchmark::State& state) {
    // Static, so a repeated run reuses the filled database. Only hives and what the tags may need
    // are asked for; the record counts are set to zero.
    static SyntheticApiary apiary({.places = 1,
                                   .hives = 300,
                                   .yards = 5,
                                   .inspections = 0,
                                   .events = 0,
                                   .treatments = 0,
                                   .harvests = 0,
                                   .queensPerHive = 1});
    HiveQueries queries(apiary.db);
    std::vector<Hive> hives;
    // The result is dereferenced unchecked, so the loop's 300 has to match the number of hives the
    // apiary was built with. These reads are done before the loop and are not timed.
    for (int h = 0; h < 300; ++h)
        hives.push_back(*queries.hiveById(SyntheticApiary::hiveId(h)));
    qint64 bytes = 0;
    for (auto _ : state) {
        // Both halves are timed: reading what the tags need for all the hives, and laying out the
        // sheet.
        const QByteArray pdf = HiveTagSheet::build(queries.tagsOf(hives));
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_kb"] = double(bytes) / 1024;
    // Reported next to the time for comparison; nothing here fails when it is exceeded.
    state.counters["budget_ms"] = 3'000;
}
BENCHMARK(BM_ThreeHundredHiveTags)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
