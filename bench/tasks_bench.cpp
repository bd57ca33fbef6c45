// The weekly digest over 20,000 reminders, and the Active task list over 5,000 open reminders from
// its opening in the shown window to its first painted frame (the first opening reported apart);
// each against one raw prepared read of the same rows. Then the Tasks tab's list and calendar at 1×
// (50,000 reminders) and 10× (500,000), half of them open, over four years: from building the tab
// to its first window (or the month's dots and the day's tiles) painted, against the tab on an
// empty file and against the raw prepared statements that read the same rows, with the peak
// memory the opening added.
#include "data/db/connection.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "data/services/tasks/open_reminder_kind_tally.h"
#include "data/services/tasks/weekly_digest_service.h"
#include "features/tasks/reminder_list_model.h"
#include "features/tasks/reminders_list_page.h"
#include "features/tasks/reminders_screen.h"
#include "features/tasks/task_calendar_view.h"
#include "features/tasks/task_list_view.h"
#include "first_paint.h"
#include "home_screen_first.h"
#include "l10n/app_localizations.h"
#include "peak_resident.h"
#include "raw_rows.h"
#include "shared/calendar/calendar_grid.h"
#include "shared/calendar/calendar_view.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "synthetic/bulk_insert.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace vd;

namespace {

constexpr int kDigestReminders = 20'000;
constexpr int kOpenReminders = 5'000;
constexpr std::int64_t kTasksDay = 86'400;

struct ReminderGarden {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};

    // `total` reminders around now; every `openEvery`-th one is open, the rest finished.
    ReminderGarden(int total, int openEvery) {
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        // Keys of each kind the notes hold; some name the reminder's own number.
        static const char* keys[] = {"[user]", "[rainfed-2026-W20]", "[succession-c1-p%1]",
                                     "[compost-turn-b%1]", "[interval-h%1-2026-W21]"};
        const auto keyOf = [](int i) {
            const QString key = QString::fromLatin1(keys[i % 5]);
            return key.contains(QLatin1String("%1")) ? key.arg(i) : key;
        };
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('p', 'Bench')"));
            db.execute(QStringLiteral(
                "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'p', 'Home')"));
            for (int i = 0; i < total; ++i) {
                const bool open = i % openEvery == 0;
                db.execute(
                    QStringLiteral("INSERT INTO reminders (id, title, body, scheduled_for, status, notes, "
                                   "completed_at, property_id) VALUES (?, ?, ?, ?, ?, ?, ?, 'home')"),
                    {QStringLiteral("r%1").arg(i), QStringLiteral("Task number %1").arg(i),
                     QStringLiteral("Some words about what to do and why it matters this week."),
                     now + (i % 90 - 45) * kTasksDay,
                     open ? QStringLiteral("pending") : QStringLiteral("completed"), keyOf(i),
                     open ? SqlValue{} : SqlValue(now - i)});
            }
        });
    }
};

// The floor: the reminder columns the caller needs, stepped once through a raw prepared statement.
double tasksRawReadSeconds(GardenDatabase& db, const char* sql) {
    const auto start = std::chrono::steady_clock::now();
    auto connection = db.connection();
    {
        std::lock_guard lock(connection->mutex());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(connection->handle(), sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 3));
        }
        sqlite3_finalize(stmt);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WeeklyDigest(benchmark::State& state) {
    ReminderGarden garden(kDigestReminders, 2);
    const auto& texts = lookupAppLocalizations(QStringLiteral("en"));
    double digestSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto digest = WeeklyDigestService(garden.db, texts).compute();
        benchmark::DoNotOptimize(digest);
        digestSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        floorSeconds +=
            tasksRawReadSeconds(garden.db, "SELECT id, title, status, scheduled_for, notes FROM reminders");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["digest_ms"] = digestSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = digestSeconds / floorSeconds;
    state.counters["reminders"] = kDigestReminders;
}
BENCHMARK(BM_WeeklyDigest)->Unit(benchmark::kMillisecond)->Iterations(5);

// The program's main window, shown once: the Tasks tab opens its list inside a window already on
// screen.
QWidget& tasksWindow() {
    static QWidget* window = [] {
        auto* w = new QWidget;
        w->resize(1280, 720);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }();
    return *window;
}

struct ListOpening {
    double seconds = 0;
    int rows = 0;
};

// Opens the Active list in the window and paints it once its first rows are in.
ListOpening openActiveList(const QString& path) {
    ProviderContainer container(
        {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); })});
    QWidget& window = tasksWindow();
    const auto start = std::chrono::steady_clock::now();
    RemindersListPage page(true, std::nullopt, &container, &window);
    page.resize(window.size());
    page.show();
    for (int i = 0; i < 200 && page.model()->rowCount() == 0; ++i) {
        DataThread::drain(); // the list's query runs there
        QCoreApplication::processEvents();
        container.flush();
    }
    page.view()->viewport()->repaint();
    // The list's length: the rows read and those not read yet (a long list gives its view only
    // some of the latter).
    ListOpening opening{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                        int(page.model()->reminders().size()) + page.model()->unreadRows()};
    // What the list reads after its first paint lands before the next opening is timed.
    DataThread::drain();
    QCoreApplication::processEvents();
    container.flush();
    return opening;
}

void BM_ActiveListFirstPaint(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a widget application");
        return;
    }
    ReminderGarden garden(kOpenReminders * 2, 2);
    // The running program has painted its home screen (fonts, the platform's first frame) before
    // the Tasks tab opens: those are the start's costs, not the list's.
    bench::paintAScreenFirst();
    tasksWindow();
    // The first opening also loads the tiles' fonts and fills the statement cache.
    const ListOpening cold = openActiveList(garden.path);
    double paintSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const ListOpening opening = openActiveList(garden.path);
        paintSeconds += opening.seconds;
        if (cold.rows != kOpenReminders || opening.rows != kOpenReminders)
            state.SkipWithError("the list did not fill");
        floorSeconds += tasksRawReadSeconds(
            garden.db, "SELECT id, title, body, scheduled_for, notes FROM reminders "
                       "WHERE status IN ('pending', 'fired', 'snoozed') ORDER BY scheduled_for");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cold_first_paint_ms"] = cold.seconds * 1e3;
    state.counters["first_paint_ms"] = paintSeconds * 1e3 / n;
    state.counters["floor_ms"] = floorSeconds * 1e3 / n;
    state.counters["ratio_to_floor"] = paintSeconds / floorSeconds;
    state.counters["open_reminders"] = kOpenReminders;
}
BENCHMARK(BM_ActiveListFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kTasksTabReminders = 50'000; // 1×; the soak garden's reminders

// `total` reminders spread over two years either side of now at all hours, every other one open,
// of every kind the calendar colours; written through one prepared statement.
struct TasksTabGarden {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};

    explicit TasksTabGarden(int total) {
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        const std::int64_t span = 4 * 365 * kTasksDay;
        static const char* types[] = {"planting", "hive", "flock", "livestock", nullptr};
        static const char* notes[] = {"[user]", "[compost-turn-b1]", "[rainfed-2026-W20]", nullptr};
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3* h = connection->handle();
        sqlite3_exec(h,
                     "BEGIN; INSERT INTO user_profile (id, display_name) VALUES ('p', 'Bench');"
                     "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'p', 'Home')",
                     nullptr, nullptr, nullptr);
        BulkInsert insert(h,
                          "INSERT INTO reminders (id, title, body, scheduled_for, status, notes, "
                          "completed_at, target_type, property_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'home')");
        for (int i = 0; i < total; ++i) {
            const bool open = i % 2 == 0;
            insert.text(1, "t" + QByteArray::number(i))
                .text(2, "Task number " + QByteArray::number(i))
                .text(3, "Some words about what to do and why it matters this week.")
                .integer(4, now - span / 2 + (std::int64_t(i) * 7'919'993) % span)
                .text(5, open ? "pending" : "completed");
            if (const char* n = notes[i % 4])
                insert.text(6, n);
            else
                insert.null(6);
            if (open)
                insert.null(7);
            else
                insert.integer(7, now - i);
            if (const char* t = types[i % 5])
                insert.text(8, t);
            else
                insert.null(8);
            insert.run();
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// `listTiles`: the list's first tiles painted, what a user sees of the tab first; the rest of the
// first window is read once they are (`list` waits for it too).
enum class TasksTabView { list, listTiles, calendar };

// The tab's first window in: the Active list's first window read (or its empty state), or the
// calendar's page counted and the selected day's tiles read.
bool tasksTabSettled(RemindersScreen* screen, TasksTabView view) {
    if (view == TasksTabView::calendar) {
        const TaskCalendarView* calendar = screen->calendarView();
        return calendar && calendar->isRead();
    }
    const RemindersListPage* page = screen->activePage();
    const auto* empty = page->findChild<QWidget*>(QStringLiteral("tasksEmpty"));
    if (empty && empty->isVisible())
        return true;
    const int total = page->model()->rowCount();
    // Laid out too: a view lays every row out before it paints one.
    const QAbstractItemView* list = page->view();
    const bool laidOut = total > 0 && list->indexAt(QPoint(list->viewport()->width() / 2, 1)).isValid();
    if (view == TasksTabView::listTiles)
        return laidOut;
    return laidOut && int(page->model()->reminders().size()) >= std::min(total, RemindersListPage::kPageRows);
}

struct TabOpening {
    double seconds = 0;
    double addedMb = 0; // the peak resident memory the opening added
};

TabOpening openTasksTab(const QString& path, TasksTabView view) {
    const auto container = bench::startedContainer(path);
    const qint64 before = residentBytes();
    resetPeakResident();
    TabOpening opening;
    opening.seconds = bench::firstPaintSeconds(
        [&](QWidget* window) {
            auto* screen = new RemindersScreen(std::nullopt, false, container.get(), window);
            if (view == TasksTabView::calendar)
                screen->setViewMode(RemindersScreen::ViewMode::calendar);
            return screen;
        },
        [&](RemindersScreen* screen) {
            DataThread::drain();
            container->flush();
            return tasksTabSettled(screen, view);
        });
    opening.addedMb = double(peakResidentBytes() - before) / (1024.0 * 1024.0);
    return opening;
}

// The floor: the rows the tab reads, stepped once through raw prepared statements. The list: its
// first window and the two counts. The calendar: the month's grid (six weeks) from the
// connection's tally of the open reminders by due time and kind (readied outside the timing, as
// the list's first read readies it) and today's first tiles, with the list's reads as the tab
// makes them too.
double tasksTabFloorSeconds(GardenDatabase& db, TasksTabView view) {
    if (view == TasksTabView::calendar)
        db.transaction([&] { OpenReminderKindTally::ensure(db); });
    const auto start = std::chrono::steady_clock::now();
    auto connection = db.connection();
    std::lock_guard lock(connection->mutex());
    sqlite3* h = connection->handle();
    const QByteArray now = QByteArray::number(QDateTime::currentSecsSinceEpoch());
    const QByteArray firstRows = QByteArray::number(
        view == TasksTabView::listTiles ? RemindersListPage::kFirstTiles : RemindersListPage::kPageRows);
    std::int64_t bytes = bench::stepRawRows(
        h, ("SELECT * FROM reminders INDEXED BY idx_reminders_open_due WHERE status IN ('pending', 'fired', "
            "'snoozed') ORDER BY scheduled_for, rowid LIMIT " +
            firstRows)
               .constData());
    bytes += bench::stepRawRows(
        h, "SELECT COUNT(*) FROM reminders INDEXED BY idx_reminders_open_due WHERE status IN ('pending', "
           "'fired', 'snoozed')");
    bytes += bench::stepRawRows(
        h, ("SELECT COUNT(*) FROM reminders INDEXED BY idx_reminders_open_due WHERE status "
            "IN ('pending', 'fired', 'snoozed') AND scheduled_for < " +
            now)
               .constData());
    if (view != TasksTabView::listTiles)
        bytes +=
            bench::stepRawRows(h, "SELECT * FROM reminders INDEXED BY idx_reminders_finished WHERE status "
                                  "IN ('completed', 'dismissed') ORDER BY completed_at DESC, rowid DESC "
                                  "LIMIT 50");
    if (view == TasksTabView::calendar) {
        const QDate today = QDate::currentDate();
        const QDate first = today.addDays(1 - today.day()).addDays(-7);
        const QByteArray from = QByteArray::number(first.startOfDay().toSecsSinceEpoch());
        const QByteArray to = QByteArray::number(first.addDays(49).startOfDay().toSecsSinceEpoch());
        bytes += bench::stepRawRows(h, ("SELECT scheduled_for, first, target_type, notes_kind, n FROM " +
                                        QByteArray(OpenReminderKindTally::kTable) +
                                        " WHERE scheduled_for >= " + from + " AND scheduled_for < " + to +
                                        " AND n > 0 ORDER BY scheduled_for")
                                           .constData());
        const QByteArray dayFrom = QByteArray::number(today.startOfDay().toSecsSinceEpoch());
        const QByteArray dayTo = QByteArray::number(today.addDays(1).startOfDay().toSecsSinceEpoch());
        bytes += bench::stepRawRows(
            h, ("SELECT * FROM reminders INDEXED BY idx_reminders_open_due WHERE status IN "
                "('pending', 'fired', 'snoozed') AND scheduled_for >= " +
                dayFrom + " AND scheduled_for < " + dayTo + " ORDER BY scheduled_for, rowid LIMIT " +
                QByteArray::number(TaskCalendarView::kDayFirstRows))
                   .constData());
    }
    benchmark::DoNotOptimize(bytes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Arg: the scale (1 = 50,000 reminders, 10 = 500,000); the same opening on an empty file and the
// floor are measured in each iteration.
void tasksTabFirstPaint(benchmark::State& state, TasksTabView view) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a widget application");
        return;
    }
    const int scale = int(state.range(0));
    TasksTabGarden empty(0);
    TasksTabGarden garden(kTasksTabReminders * scale);
    bench::paintAScreenFirst();
    // The first openings load the tiles' fonts and fill the statement caches.
    openTasksTab(empty.path, view);
    openTasksTab(garden.path, view);
    double paint = 0, emptyPaint = 0, floor = 0, addedMb = 0;
    for (auto _ : state) {
        emptyPaint += openTasksTab(empty.path, view).seconds;
        const TabOpening opening = openTasksTab(garden.path, view);
        paint += opening.seconds;
        addedMb = std::max(addedMb, opening.addedMb);
        floor += tasksTabFloorSeconds(garden.db, view);
    }
    const double n = double(state.iterations());
    state.counters["reminders"] = kTasksTabReminders * scale;
    state.counters["first_paint_ms"] = paint * 1e3 / n;
    state.counters["empty_file_ms"] = emptyPaint * 1e3 / n;
    state.counters["ratio_to_empty"] = paint / emptyPaint;
    state.counters["floor_ms"] = floor * 1e3 / n;
    state.counters["ratio_to_floor"] = paint / floor;
    state.counters["added_peak_mb"] = addedMb;
    state.counters["peak_mb"] = double(peakResidentBytes()) / (1024.0 * 1024.0);
}

void BM_TasksTabListFirstPaint(benchmark::State& state) {
    tasksTabFirstPaint(state, TasksTabView::list);
}
BENCHMARK(BM_TasksTabListFirstPaint)->Arg(1)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);

// What a user sees first: the list's first tiles, painted before the rest of its first window is
// read behind them.
void BM_TasksTabListFirstTiles(benchmark::State& state) {
    tasksTabFirstPaint(state, TasksTabView::listTiles);
}
BENCHMARK(BM_TasksTabListFirstTiles)->Arg(1)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_TasksTabCalendarFirstPaint(benchmark::State& state) {
    tasksTabFirstPaint(state, TasksTabView::calendar);
}
BENCHMARK(BM_TasksTabCalendarFirstPaint)->Arg(1)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
