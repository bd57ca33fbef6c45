// The weekly digest over 20,000 reminders, and the Active task list over 5,000 open reminders from
// its opening in the shown window to its first painted frame (the first opening reported apart);
// each against one raw prepared read of the same rows.
#include "data/db/connection.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "data/services/tasks/weekly_digest_service.h"
#include "features/tasks/reminder_list_model.h"
#include "features/tasks/reminders_list_page.h"
#include "features/tasks/task_list_view.h"
#include "home_screen_first.h"
#include "l10n/app_localizations.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"

#include <QApplication>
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
    ListOpening opening{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                        page.model()->rowCount()};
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

} // namespace
