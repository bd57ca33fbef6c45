// The plot timeline tab over a synthetic garden of 200 plots holding 3,000 plantings: from
// opening the tab to its first paint (load in the background, then the chart and lists; should
// stay under 200 ms), against the floor of raw prepared statements stepping the same rows (the
// plots, and the linked plantings with their varieties and crops).
#include "data/db/connection.h"
#include "data/services/planning/plot_timeline_board.h"
#include "features/planning/plot_timeline_tab.h"
#include "platform/clock.h"
#include "shared/providers/app_providers.h"
#include "synthetic/synthetic_garden.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

class FixedFrost : public FrostDateSource {
public:
    std::optional<FrostDates> resolve(const std::optional<QString>&, std::optional<double>,
                                      std::optional<double>) const override {
        return FrostDates{QDate(2025, 4, 15), QDate(2025, 10, 15)};
    }
};

double rawRowsSeconds(GardenDatabase& db) {
    auto conn = db.connection();
    std::lock_guard lock(conn->mutex());
    const char* queries[] = {
        "SELECT * FROM zones",
        "SELECT pz.zone_id, p.*, v.*, c.* FROM planting_zones pz JOIN plantings p ON p.id = pz.planting_id "
        "JOIN varieties v ON v.id = p.variety_id JOIN crops c ON c.id = v.crop_id "
        "WHERE p.status IN ('active', 'planned')",
    };
    const auto start = std::chrono::steady_clock::now();
    std::int64_t bytes = 0;
    for (const char* sql : queries) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(conn->handle(), sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                bytes += sqlite3_column_bytes(stmt, i);
        sqlite3_finalize(stmt);
    }
    benchmark::DoNotOptimize(bytes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PlotTimelineTabFirstPaint(benchmark::State& state) {
    synthetic::PlanningGarden garden({.crops = 200,
                                      .varietiesPerCrop = 3,
                                      .rulesPerTemplate = 6,
                                      .seedRows = 0,
                                      .plots = 200,
                                      .plantings = 3'000});
    ScopedClock clock(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
    const QString path = garden.path;
    ProviderContainer container(
        {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
         bootTasksProvider.overrideWithValue(Unit{})});
    const FixedFrost frost;
    double seconds = 0, rawSeconds = 0, loadSeconds = 0, loadedSeconds = 0;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        PlotTimelineTab tab(&container, nullptr, [&frost](GardenDatabase& db) {
            return PlotTimelineBoardService(db, frost, nullptr).load();
        });
        tab.resize(1100, 800);
        while (tab.loads() < 1)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        loadedSeconds += double(timer.nsecsElapsed()) / 1e9;
        QImage image(tab.size(), QImage::Format_ARGB32_Premultiplied);
        tab.render(&image);
        seconds += double(timer.nsecsElapsed()) / 1e9;
        rows = tab.findChildren<QWidget*>().size();
        rawSeconds += rawRowsSeconds(garden.db);
        QElapsedTimer load;
        load.start();
        benchmark::DoNotOptimize(PlotTimelineBoardService(garden.db, frost, nullptr).load());
        loadSeconds += double(load.nsecsElapsed()) / 1e9;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_paint_ms"] = seconds * 1e3 / n;
    state.counters["raw_ms"] = rawSeconds * 1e3 / n;
    state.counters["load_ms"] = loadSeconds * 1e3 / n;
    state.counters["shown_ms"] = loadedSeconds * 1e3 / n;
    state.counters["ratio_to_raw"] = rawSeconds > 0 ? seconds / rawSeconds : 0;
    state.counters["widgets"] = rows;
}
BENCHMARK(BM_PlotTimelineTabFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
