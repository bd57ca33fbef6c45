// The plot timeline tab over a synthetic garden of 200 plots holding 3,000 plantings: from
// opening the tab to its first paint (load in the background, then the chart and lists; should
// stay under 200 ms), reported as the median of warm openings with the first opening apart,
// against the floor of raw prepared statements stepping the same rows (the plots, and the
// linked plantings with their varieties and crops).
#include "data/db/connection.h"
#include "data/services/planning/plot_timeline_board_service.h"
#include "data/tables/zones_table.h"
#include "features/planning/plot_timeline_tab.h"
#include "home_screen_first.h"
#include "l10n/date_formats.h"
#include "platform/clock.h"
#include "shared/icons.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "support/fixed_frost_dates.h"
#include "synthetic/synthetic_garden.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>
#include <utility>
#include <vector>

using namespace vd;

namespace {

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
    const test::FixedFrostDates frost{FrostDates{QDate(2025, 4, 15), QDate(2025, 10, 15)}};
    // Opens the tab, waits for its load without spinning (the load runs on a worker thread that a
    // busy wait would compete with) and paints it once: the seconds to the board shown and to
    // the first frame.
    auto openAndPaint = [&container, &frost, path](int& widgets) {
        QElapsedTimer timer;
        timer.start();
        PlotTimelineTab tab(&container, nullptr, [&frost, path] {
            GardenDatabase db(path);
            return PlotTimelineBoardService(db, frost, nullptr).load();
        });
        tab.resize(1100, 800);
        if (tab.loads() < 1) {
            QEventLoop loop;
            QObject::connect(&tab, &PlotTimelineTab::loaded, &loop, &QEventLoop::quit);
            loop.exec();
        }
        const double shown = double(timer.nsecsElapsed()) / 1e9;
        QImage image(tab.size(), QImage::Format_ARGB32_Premultiplied);
        tab.render(&image);
        const double painted = double(timer.nsecsElapsed()) / 1e9;
        widgets = int(tab.findChildren<QWidget*>().size());
        return std::pair{shown, painted};
    };
    int widgets = 0;
    // The running program has its database open and has painted its home screen (fonts and the
    // icon font loaded) before this tab is opened: those are the start's costs, not the tab's.
    benchmark::DoNotOptimize(container.read(databaseProvider)->zones().count());
    bench::paintAScreenFirst();
    // The first opening also fills the font, icon and statement caches.
    const auto [coldShown, coldSeconds] = openAndPaint(widgets);
    std::vector<double> painted, shown, raw, loads;
    for (auto _ : state) {
        const auto [toShown, toPainted] = openAndPaint(widgets);
        shown.push_back(toShown);
        painted.push_back(toPainted);
        raw.push_back(rawRowsSeconds(garden.db));
        QElapsedTimer load;
        load.start();
        benchmark::DoNotOptimize(PlotTimelineBoardService(garden.db, frost, nullptr).load());
        loads.push_back(double(load.nsecsElapsed()) / 1e9);
    }
    // Medians: one slow turn on a shared machine does not move them.
    auto medianMs = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2] * 1e3;
    };
    state.counters["cold_first_paint_ms"] = coldSeconds * 1e3;
    state.counters["cold_shown_ms"] = coldShown * 1e3;
    state.counters["first_paint_ms"] = medianMs(painted);
    state.counters["best_first_paint_ms"] =
        painted.empty() ? 0 : *std::min_element(painted.begin(), painted.end()) * 1e3;
    state.counters["shown_ms"] = medianMs(shown);
    state.counters["load_ms"] = medianMs(loads);
    state.counters["raw_ms"] = medianMs(raw);
    state.counters["ratio_to_raw"] = medianMs(raw) > 0 ? medianMs(painted) / medianMs(raw) : 0;
    state.counters["widgets"] = widgets;
}
BENCHMARK(BM_PlotTimelineTabFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace
