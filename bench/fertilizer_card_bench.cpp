// The fertiliser card of one planting in a garden of 50,000 feedings and 20,000 refills: its first
// paint (every panel read and drawn, expanded; should stay under 100 ms), reported as the median of
// openings in a running program with the program's first opening apart, against the floor of the
// raw prepared statements that read the same rows; and one logged feed, which re-runs each
// provider that watches the feedings once and no other.
#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/fertilizer/fertilizer_log_mutator.h"
#include "features/plants/care/care_providers.h"
#include "features/plants/care/expansion_tile.h"
#include "features/plants/care/fertilizer_card.h"
#include "home_screen_first.h"
#include "platform/asset_folder.h"
#include "platform/clock.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "synthetic/bulk_insert.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <sqlite3.h>

using namespace vd;

namespace {

const QDateTime kNow(QDate(2026, 7, 1), QTime(12, 0));
constexpr int kApplications = 50'000;
constexpr int kRefills = 20'000;
constexpr int kFertilizerCardPlantings = 2'000;
constexpr int kPlots = 200;
constexpr int kFertilizerCardZones = 10;

// One property: 200 plots on 10 drip zones, each zone with a fertigation set-up, 2,000 tomato
// plantings over the plots, two years of feedings over plantings and plots and of refills over the
// set-ups. The card shows planting p0 in plot 0 on zone 0.
struct CardGarden {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("card.sqlite"));
    GardenDatabase db{path};

    CardGarden() {
        const std::int64_t start = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u')"));
            db.execute(QStringLiteral(
                "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
            db.execute(QStringLiteral(
                "INSERT INTO crops (id, name, plant_use) VALUES ('tom', 'Tomato', 'vegetable')"));
            db.execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name, is_default) VALUES "
                                      "('tom-v', 'tom', 'Unspecified', 1)"));
            auto conn = db.connection();
            sqlite3* h = conn->handle();
            for (int z = 0; z < kFertilizerCardZones; ++z) {
                db.execute(
                    QStringLiteral("INSERT INTO irrigation_zones (id, property_id, name, irrigation_type, "
                                   "irrigation_minutes_per_run, irrigation_runs_per_week) VALUES (?, "
                                   "'home', ?, 'drip', 30, 3)"),
                    {QStringLiteral("iz%1").arg(z), QStringLiteral("Drip %1").arg(z)});
                db.execute(QStringLiteral(
                               "INSERT INTO fertigation_setups (id, property_id, name, attached_unit_key, "
                               "tank_gal, dilution_ratio, system_flow_gph, fertilizer_n_pct, "
                               "coverage_sqft, is_enabled, created_at, updated_at) VALUES (?, 'home', "
                               "?, ?, 5, 100, 60, 0.2, 400, 1, ?, ?)"),
                           {QStringLiteral("s%1").arg(z), QStringLiteral("Tank %1").arg(z),
                            QStringLiteral("irrigationZone:iz%1").arg(z), start, start});
            }
            {
                BulkInsert plot(h, "INSERT INTO zones (id, property_id, irrigation_zone_id, name, width_ft, "
                                   "length_ft) VALUES (?, 'home', ?, ?, 4, 10)");
                for (int p = 0; p < kPlots; ++p)
                    plot.text(1, QByteArray("plot") + QByteArray::number(p))
                        .text(2, QByteArray("iz") + QByteArray::number(p % kFertilizerCardZones))
                        .text(3, QByteArray("Plot ") + QByteArray::number(p))
                        .run();
            }
            {
                BulkInsert planting(h, "INSERT INTO plantings (id, variety_id, property_id, zone_id, "
                                       "started_method, started_date, status) VALUES (?, 'tom-v', 'home', ?, "
                                       "'transplant', ?, 'active')");
                BulkInsert link(h, "INSERT INTO planting_zones (planting_id, zone_id) VALUES (?, ?)");
                const std::int64_t planted = QDateTime(QDate(2026, 5, 1), QTime(12, 0)).toSecsSinceEpoch();
                for (int i = 0; i < kFertilizerCardPlantings; ++i) {
                    const QByteArray id = QByteArray("p") + QByteArray::number(i);
                    const QByteArray plot = QByteArray("plot") + QByteArray::number(i % kPlots);
                    planting.text(1, id).text(2, plot).integer(3, planted).run();
                    link.text(1, id).text(2, plot).run();
                }
            }
            {
                BulkInsert feed(
                    h, "INSERT INTO fertilizer_applications (id, target_type, target_id, applied_at, "
                       "amount_lb, lb_n, area_sqft) VALUES (?, ?, ?, ?, 1, 0.1, 40)");
                for (int i = 0; i < kApplications; ++i) {
                    const bool onPlanting = i % 2 == 0;
                    feed.text(1, QByteArray("a") + QByteArray::number(i))
                        .text(2, onPlanting ? "planting" : "zone")
                        .text(3, onPlanting ? QByteArray("p") +
                                                  QByteArray::number((i / 2) % kFertilizerCardPlantings)
                                            : QByteArray("plot") + QByteArray::number(i % kPlots))
                        .integer(4, start + (std::int64_t{i} * 1259) % (730 * 86400))
                        .run();
                }
            }
            {
                BulkInsert refill(
                    h, "INSERT INTO fertigation_events (id, setup_id, type, occurred_at, quantity_lb) "
                       "VALUES (?, ?, ?, ?, 2)");
                for (int i = 0; i < kRefills; ++i)
                    refill.text(1, QByteArray("e") + QByteArray::number(i))
                        .text(2, QByteArray("s") + QByteArray::number(i % kFertilizerCardZones))
                        .text(3, i % 5 == 0 ? "drained" : "refilled")
                        .integer(4, start + (std::int64_t{i} * 3163) % (547 * 86400))
                        .run();
            }
        });
        QCoreApplication::processEvents();
    }
};

CardGarden& fertilizerCardGarden() {
    static CardGarden g;
    return g;
}

// Counts the re-runs of every provider by name.
class UpdateCounter : public ProviderObserver {
public:
    void didUpdateProvider(const ProviderBase& provider, ProviderContainer&) override {
        ++counts[provider.name()];
    }
    std::map<QString, int> counts;
};

std::unique_ptr<ProviderContainer> fertilizerContainerOn(const QString& path,
                                                         std::shared_ptr<ProviderObserver> observer = {}) {
    std::vector<std::shared_ptr<ProviderObserver>> observers;
    if (observer)
        observers.push_back(std::move(observer));
    return std::make_unique<ProviderContainer>(
        std::vector<ProviderOverride>{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
            // The application's start-up work (seeding, repairs) is not the card's.
            bootTasksProvider.overrideWithValue(Unit{}),
            activePropertyIdProvider.overrideWithValue(std::optional<QString>(QStringLiteral("home")))},
        std::move(observers));
}

bool fertilizerCardsSettled(ProviderContainer& c) {
    const auto done = [](const auto& v) { return v.hasValue() && !v.isLoading(); };
    return done(c.readAsync(userProfileProvider)) &&
           done(c.readAsync(fertilizerRecProvider(QStringLiteral("p0")))) &&
           done(c.readAsync(feedingTimelineProvider(QStringLiteral("p0")))) &&
           done(c.readAsync(fertigationForPlantingProvider(QStringLiteral("p0"))));
}

void settleFertilizerCards(ProviderContainer& c) {
    QDeadlineTimer deadline(5000);
    // The profile is read on a worker thread: its answer is waited for, not spun for (a busy wait
    // would compete with the worker for the machine); the tick bounds each wait.
    QTimer tick;
    tick.start(1);
    for (int i = 0; !deadline.hasExpired(); ++i) {
        QCoreApplication::processEvents(i < 2 ? QEventLoop::AllEvents : QEventLoop::WaitForMoreEvents);
        c.flush();
        if (i >= 2 && fertilizerCardsSettled(c))
            return;
    }
}

// The window the card is shown in, made once: the application's window exists before the detail
// screen opens. It paints through its own backing store, which stays allocated, as the detail
// screen's window does.
QWidget& shownWindow() {
    static QWidget* window = [] {
        auto* w = new QWidget;
        w->resize(720, 1400);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }();
    return *window;
}

void paintWindow() {
    shownWindow().repaint();
}

// The card in that window at the detail screen's width, expanded, read and painted once. The
// window paints it when its reads are done: while the providers settle its updates wait, so the
// event loop does not paint it as well (each paint of it is counted once).
struct ShownCard {
    std::unique_ptr<FertilizerCard> card;
    double readSeconds = 0;  // building the card and its providers' first values
    double paintSeconds = 0; // painting it
    explicit ShownCard(ProviderContainer& c) {
        QWidget& window = shownWindow();
        const auto begin = std::chrono::steady_clock::now();
        card = std::make_unique<FertilizerCard>(QStringLiteral("p0"), &c, &window);
        card->setUpdatesEnabled(false);
        card->resize(window.size());
        card->findChild<ExpansionTile*>()->setExpanded(true);
        card->show();
        settleFertilizerCards(c);
        const auto read = std::chrono::steady_clock::now();
        card->setUpdatesEnabled(true);
        paintWindow();
        readSeconds = std::chrono::duration<double>(read - begin).count();
        paintSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - read).count();
    }
    // Holds the card's paint back while a change settles, then paints the window once.
    void holdPaint() const { card->setUpdatesEnabled(false); }
    void repaint() const {
        card->setUpdatesEnabled(true);
        paintWindow();
    }
};

// The same rows read raw: the planting with its variety and crop, its plot and place, the tests
// tagged to either, this year's feedings of the planting, the set-up of its zone with its last
// refill and this year's refills, and the crop's own schedule.
double floorSeconds(GardenDatabase& db) {
    auto conn = db.connection();
    std::lock_guard lock(conn->mutex());
    sqlite3* h = conn->handle();
    const std::int64_t from = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    const std::int64_t to = QDateTime(QDate(2027, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    const char* statements[] = {
        "SELECT p.*, v.*, c.* FROM plantings p JOIN varieties v ON v.id = p.variety_id JOIN crops c ON c.id "
        "= "
        "v.crop_id WHERE p.id = 'p0'",
        "SELECT * FROM zones WHERE id = 'plot0'",
        "SELECT * FROM properties WHERE id = 'home'",
        "SELECT * FROM soil_tests WHERE zone_id = 'plot0' OR id IN (SELECT soil_test_id FROM "
        "soil_test_plantings "
        "WHERE planting_id = 'p0') OR id IN (SELECT soil_test_id FROM soil_test_zones WHERE zone_id = "
        "'plot0')",
        "SELECT COUNT(*), TOTAL(lb_n), SUM(lb_n IS NULL) FROM fertilizer_applications WHERE target_type = "
        "'planting' AND target_id = 'p0' AND applied_at >= ?1 AND applied_at < ?2",
        "SELECT * FROM fertilizer_applications WHERE target_type = 'planting' AND target_id = 'p0' ORDER BY "
        "applied_at DESC",
        "SELECT * FROM fertigation_setups WHERE attached_unit_key = 'irrigationZone:iz0' AND is_enabled = 1",
        "SELECT * FROM irrigation_zones WHERE id = 'iz0'",
        "SELECT MAX(occurred_at) FROM fertigation_events WHERE setup_id = 's0' AND type = 'refilled'",
        "SELECT quantity_lb FROM fertigation_events WHERE setup_id = 's0' AND type = 'refilled' AND "
        "occurred_at "
        ">= ?1 AND occurred_at < ?2",
        "SELECT * FROM custom_feeding_programs WHERE crop_id = 'tom'",
    };
    const auto begin = std::chrono::steady_clock::now();
    std::int64_t bytes = 0;
    for (const char* sql : statements) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(h));
        if (sqlite3_bind_parameter_count(stmt) == 2) {
            sqlite3_bind_int64(stmt, 1, from);
            sqlite3_bind_int64(stmt, 2, to);
        }
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                bytes += sqlite3_column_bytes(stmt, i);
        sqlite3_finalize(stmt);
    }
    benchmark::DoNotOptimize(bytes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void report(benchmark::State& state, double cardSeconds, double rawSeconds) {
    const double n = static_cast<double>(state.iterations());
    state.counters["card_ms"] = cardSeconds * 1e3 / n;
    state.counters["raw_ms"] = rawSeconds * 1e3 / n;
    state.counters["ratio_to_raw"] = rawSeconds > 0 ? cardSeconds / rawSeconds : 0;
}

// Medians: one slow turn on a shared machine does not move them.
double medianMs(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds.empty() ? 0.0 : seconds[seconds.size() / 2] * 1e3;
}

// One opening of the card on a fresh container: the seconds to the card read and painted, to it
// read, and of its paint.
struct Opening {
    double total = 0, read = 0, paint = 0;
    bool loaded = false;
};

Opening openCard(const QString& path) {
    auto container = fertilizerContainerOn(path);
    // The application's database is open before any screen shows.
    container->read(databaseProvider)->connection();
    const auto begin = std::chrono::steady_clock::now();
    Opening opening;
    {
        ShownCard shown(*container);
        opening.loaded = fertilizerCardsSettled(*container);
        opening.read = shown.readSeconds;
        opening.paint = shown.paintSeconds;
    }
    opening.total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return opening;
}

void BM_FertilizerCardFirstPaint(benchmark::State& state) {
    ScopedAssetRoot assets(AssetFolder::sourceFolder());
    ScopedClock clock(kNow);
    auto& g = fertilizerCardGarden();
    // The running program has painted its home screen (fonts and the icon font loaded) before the
    // detail screen opens: those are the start's costs, not the card's.
    bench::paintAScreenFirst();
    shownWindow();
    // The program's first card also loads the faces and glyphs of its own texts and reads the
    // shipped guides: reported apart.
    const Opening cold = openCard(g.path);
    std::vector<double> cards, reads, paints, raws;
    for (auto _ : state) {
        const Opening opening = openCard(g.path);
        if (!cold.loaded || !opening.loaded)
            state.SkipWithError("the card did not finish loading");
        cards.push_back(opening.total);
        reads.push_back(opening.read);
        paints.push_back(opening.paint);
        raws.push_back(floorSeconds(g.db));
    }
    state.counters["cold_card_ms"] = cold.total * 1e3;
    state.counters["card_ms"] = medianMs(cards);
    state.counters["best_card_ms"] = cards.empty() ? 0 : *std::min_element(cards.begin(), cards.end()) * 1e3;
    state.counters["read_ms"] = medianMs(reads);
    state.counters["paint_ms"] = medianMs(paints);
    state.counters["raw_ms"] = medianMs(raws);
    state.counters["ratio_to_raw"] = medianMs(raws) > 0 ? medianMs(cards) / medianMs(raws) : 0;
}
BENCHMARK(BM_FertilizerCardFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_FertilizerCardOneLoggedFeed(benchmark::State& state) {
    ScopedAssetRoot assets(AssetFolder::sourceFolder());
    ScopedClock clock(kNow);
    auto& g = fertilizerCardGarden();
    auto counter = std::make_shared<UpdateCounter>();
    auto container = fertilizerContainerOn(g.path, counter);
    ShownCard shown(*container);
    const std::vector<FertTarget> target{
        {EntityType::planting, QStringLiteral("p0"), {}, QStringLiteral("Tomato")}};
    double cardSeconds = 0, rawSeconds = 0;
    int most = 0;
    for (auto _ : state) {
        counter->counts.clear();
        const auto begin = std::chrono::steady_clock::now();
        shown.holdPaint();
        FertilizerLogMutator(g.db).logApplication(dateOnly(kNow), {0.5}, std::nullopt, target);
        // Let the changes reach the streams and the timeline re-read.
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            container->flush();
        }
        settleFertilizerCards(*container);
        shown.repaint();
        cardSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        rawSeconds += floorSeconds(g.db);
        for (const auto& [name, count] : counter->counts)
            most = std::max(most, count);
        if (counter->counts[QStringLiteral("fertSeasonSummaryProvider")] != 1 ||
            counter->counts[QStringLiteral("feedingTimelineProvider")] != 1)
            state.SkipWithError("a feed should re-run the season summary and the timeline once each");
    }
    report(state, cardSeconds, rawSeconds);
    state.counters["most_reruns_per_provider"] = most;
}
BENCHMARK(BM_FertilizerCardOneLoggedFeed)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
