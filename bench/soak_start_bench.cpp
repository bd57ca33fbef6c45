// The program started on a large one-place garden (20,000 plantings on the shipped varieties,
// 50,000 reminders, 20 hives with 1,000 inspections, 200 birds with five years of egg logs, 100
// animals) to its painted home screen, then the painted Tasks list, Plants list and Tasks
// calendar: time and peak memory, against the same start on a file with only a profile and a place. Each
// start runs in a child process of its own (this program again, told by the environment which file to open
// and where to write what it saw), so the peak is the program's alone and not the generator's. Each file is
// started once before it is measured: the first start of a file fills the catalogue, which every later start
// finds done.
//
// With VERDAMIRA_SOAK_FOLDER set, the two files are written there (in "empty" and "large") and kept,
// so one start can be looked at by hand, for example under heaptrack:
//   VERDAMIRA_SOAK_DOCUMENTS=<folder>/large VERDAMIRA_SOAK_REPORT=/tmp/r.json
//     heaptrack verdamira_bench --benchmark_filter=^BM_SoakStartChild/
// (both variables on the line of the command).
#include "app.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "data/services/startup/startup_services.h"
#include "features/home/home_screen.h"
#include "features/home/home_tab_set.h"
#include "features/tasks/reminders_screen.h"
#include "features/tasks/task_calendar_view.h"
#include "platform/asset_folder.h"
#include "platform/service_settings.h"
#include "platform/standard_folders.h"
#include "support/fake_plugins.h"
#include "synthetic/synthetic_apiary.h"
#include "synthetic/synthetic_flock.h"
#include "synthetic/synthetic_herd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace vd;

namespace {

constexpr int kSoakStartPlantings = 20'000;
constexpr int kSoakStartReminders = 50'000;
constexpr int kSoakStartVarieties = 600;
constexpr int kSoakStartPlots = 40;
constexpr int kSoakStartHives = 20;
constexpr int kSoakStartInspections = 1'000;
constexpr int kSoakStartBirds = 200;
constexpr int kSoakStartAnimals = 100;
constexpr std::int64_t kSoakStartDay = 86'400;
constexpr double kGoalMb = 250;
const char* const kDocumentsVariable = "VERDAMIRA_SOAK_DOCUMENTS";
const char* const kReportVariable = "VERDAMIRA_SOAK_REPORT";
const char* const kKeepVariable = "VERDAMIRA_SOAK_FOLDER";

// A profile and one place: what the first start finds. That start fills the shipped catalogue.
void writeSoakProfile(const QString& path) {
    GardenDatabase db(path);
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u', 'Soak')"));
        db.execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
    });
    db.close();
}

// The plantings and reminders of a garden kept for years, on the shipped varieties the first start
// filled in: one place, plots, reminders of the place and of none, three in five still open.
void addYearsOfGarden(const QString& path) {
    GardenDatabase db(path);
    QStringList varieties;
    for (const auto& row :
         db.select(QStringLiteral("SELECT id FROM varieties ORDER BY id LIMIT ?"), {kSoakStartVarieties}))
        varieties << row.text(QStringLiteral("id"));
    if (varieties.isEmpty())
        throw std::runtime_error("the first start filled no catalogue");
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    db.transaction([&] {
        for (int z = 0; z < kSoakStartPlots; ++z)
            db.execute(QStringLiteral("INSERT INTO zones (id, property_id, name) VALUES (?, 'home', ?)"),
                       {QStringLiteral("z%1").arg(z), QStringLiteral("Bed %1").arg(z)});
        static const char* statuses[] = {"active", "active", "active", "planned", "archived"};
        for (int i = 0; i < kSoakStartPlantings; ++i) {
            const QString id = QStringLiteral("p%1").arg(i);
            const int plot = i % kSoakStartPlots;
            db.execute(QStringLiteral("INSERT INTO plantings (id, variety_id, property_id, location_text, "
                                      "started_method, started_date, status, notes) "
                                      "VALUES (?, ?, 'home', ?, 'directSow', ?, ?, ?)"),
                       {id, varieties[i % varieties.size()], QStringLiteral("Row %1").arg(i % 12),
                        now - i * 3600LL, QString::fromLatin1(statuses[i % 5]),
                        QStringLiteral("Sown thinly, watered in; keep an eye on slugs.")});
            db.execute(QStringLiteral("INSERT INTO planting_zones (planting_id, zone_id) VALUES (?, ?)"),
                       {id, QStringLiteral("z%1").arg(plot)});
        }
        static const char* reminderStatuses[] = {"pending", "fired", "snoozed", "completed", "dismissed"};
        for (int i = 0; i < kSoakStartReminders; ++i) {
            const bool open = i % 5 < 3;
            const std::int64_t due = now + (i % 360 - 180) * kSoakStartDay;
            // Open and due already: fired, as a start before this one left it.
            const char* status = open && due < now ? "fired" : reminderStatuses[i % 5];
            db.execute(
                QStringLiteral("INSERT INTO reminders (id, title, body, scheduled_for, status, notes, "
                               "completed_at, property_id, target_type, target_id) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("r%1").arg(i),
                 QStringLiteral("Check planting %1").arg(i % kSoakStartPlantings),
                 QStringLiteral("Look under the leaves for eggs and water at the base if the soil is dry "
                                "a finger deep."),
                 due, QString::fromLatin1(status), QStringLiteral("[soak-%1]").arg(i),
                 open ? SqlValue{} : SqlValue(now - (i % 300) * kSoakStartDay),
                 i % 3 == 2 ? SqlValue{} : SqlValue(QStringLiteral("home")),
                 i % 2 == 0 ? SqlValue(QStringLiteral("planting")) : SqlValue{},
                 i % 2 == 0 ? SqlValue(QStringLiteral("p%1").arg(i % kSoakStartPlantings)) : SqlValue{}});
        }
    });
    // The child opens the file on its own; this process lets go of it.
    db.close();
}

// The animals of the same place: hives with their inspections, birds with five years of egg logs,
// and a herd.
void addYearsOfAnimals(const QString& path) {
    GardenDatabase db(path);
    synthetic::SyntheticApiary::addTo(db, {.places = 1,
                                           .hives = kSoakStartHives,
                                           .yards = 2,
                                           .inspections = kSoakStartInspections,
                                           .events = 500,
                                           .treatments = 200,
                                           .harvests = 200});
    synthetic::SyntheticFlock::addTo(db, {.flocks = 2, .birds = kSoakStartBirds, .birdEvents = 1'000});
    const int year = QDate::currentDate().year();
    synthetic::SyntheticHerd::addTo(db,
                                    {.animals = kSoakStartAnimals, .events = 2'000, .firstYear = year - 4});
    db.execute(QStringLiteral("UPDATE user_profile SET has_other_animals = 1"));
    db.close();
}

// ---- The child: one start of the program, reported to the parent ----

double peakMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

template <class F> bool pumpUntil(F done, int maxMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Pumps events until no pool thread and not the data thread has worked for a while: the reads a
// screen started are in.
void soakStartSettle() {
    auto quietSince = std::chrono::steady_clock::now();
    pumpUntil(
        [&] {
            if (QThreadPool::globalInstance()->activeThreadCount() > 0 ||
                DataThread::pool()->activeThreadCount() > 0)
                quietSince = std::chrono::steady_clock::now();
            return std::chrono::steady_clock::now() - quietSince > std::chrono::milliseconds(300);
        },
        20'000);
}

// Notes the first paint of a watched widget or of anything inside it.
class PaintWatch : public QObject {
public:
    void watch(QWidget* w) {
        m_watched = w;
        m_painted = false;
    }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_watched && !m_painted) {
            auto* w = qobject_cast<QWidget*>(object);
            if (w && (w == m_watched || m_watched->isAncestorOf(w)))
                m_painted = true;
        }
        return false;
    }

private:
    QPointer<QWidget> m_watched;
    bool m_painted = false;
};

void runChild(benchmark::State& state) {
    const QString documents = qEnvironmentVariable(kDocumentsVariable);
    QJsonObject report;
    for (auto _ : state) {
        test::FakePlatform platform;
        StandardFolders::overrideDocuments(documents);
        // The shipped catalogue, and no request beyond this machine.
        AssetFolder::setRoot(AssetFolder::sourceFolder());
        ServiceSettings::setLoopbackOnly(true);
        QWidget window;
        window.resize(1280, 800);
        auto* central = new QWidget(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(central);
        central->setLayout(new QVBoxLayout);
        central->layout()->setContentsMargins(0, 0, 0, 0);
        platform.registry.setWindow(central);
        PaintWatch paints;
        qApp->installEventFilter(&paints);

        const auto start = std::chrono::steady_clock::now();
        const auto msSince = [](auto from) {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
        };
        if (App::start({}, &platform.registry) != 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        // The periodic cycle is measured on its own; it stays out of this start.
        StartupServices::instance().runPeriodicCycle = [] {};
        window.show();
        if (!pumpUntil([] { return HomeScreen::current() && HomeScreen::current()->isVisible(); }, 120'000)) {
            state.SkipWithError("no home screen");
            return;
        }
        HomeScreen* home = HomeScreen::current();
        paints.watch(home);
        home->update();
        pumpUntil([&] { return paints.painted(); }, 60'000);
        report[QStringLiteral("homeMs")] = msSince(start);
        soakStartSettle();
        report[QStringLiteral("homeSettledMs")] = msSince(start);
        report[QStringLiteral("homePeakMb")] = peakMb();

        int tasksTab = -1;
        for (int i = 0; i < int(home->tabs().size()); ++i)
            if (home->tabs()[i].tab == HomeTab::tasks)
                tasksTab = i;
        const auto tabStart = std::chrono::steady_clock::now();
        home->selectTab(tasksTab);
        // The list with its tiles, or the page that says there is nothing to do.
        QAbstractItemView* list = nullptr;
        QWidget* shown = nullptr;
        pumpUntil(
            [&] {
                auto* page = home->findChild<QWidget*>(QStringLiteral("activeTasksPage"));
                list = page ? page->findChild<QAbstractItemView*>() : nullptr;
                auto* empty = page ? page->findChild<QWidget*>(QStringLiteral("tasksEmpty")) : nullptr;
                if (list && list->isVisible() && list->model() && list->model()->rowCount() > 0)
                    shown = list->viewport();
                else if (empty && empty->isVisible())
                    shown = empty;
                return shown != nullptr;
            },
            60'000);
        if (shown) {
            paints.watch(shown);
            shown->update();
            pumpUntil([&] { return paints.painted(); }, 60'000);
        }
        report[QStringLiteral("tasksMs")] = msSince(tabStart);
        report[QStringLiteral("tasksRows")] = list && list->model() ? list->model()->rowCount() : 0;
        soakStartSettle();
        report[QStringLiteral("tasksSettledMs")] = msSince(tabStart);
        report[QStringLiteral("tasksPeakMb")] = peakMb();

        // Then Plants, with its list painted.
        const bool expectRows = report[QStringLiteral("tasksRows")].toInt() > 0;
        int plantsTab = -1;
        for (int i = 0; i < int(home->tabs().size()); ++i)
            if (home->tabs()[i].tab == HomeTab::plants)
                plantsTab = i;
        const auto plantsStart = std::chrono::steady_clock::now();
        home->selectTab(plantsTab);
        QAbstractItemView* plants = nullptr;
        pumpUntil(
            [&] {
                plants = nullptr;
                for (auto* list : home->findChildren<QAbstractItemView*>(QStringLiteral("plantList")))
                    if (list->isVisible())
                        plants = list;
                // The empty garden shows its empty page, with no list to wait for.
                return !expectRows || (plants && plants->model() && plants->model()->rowCount() > 0);
            },
            60'000);
        if (plants) {
            paints.watch(plants->viewport());
            plants->viewport()->update();
            pumpUntil([&] { return paints.painted(); }, 60'000);
        }
        report[QStringLiteral("plantsMs")] = msSince(plantsStart);
        report[QStringLiteral("plantsRows")] = plants && plants->model() ? plants->model()->rowCount() : 0;
        soakStartSettle();

        // And the Tasks calendar.
        home->selectTab(tasksTab);
        const auto calendarStart = std::chrono::steady_clock::now();
        QWidget* calendar = nullptr;
        pumpUntil(
            [&] {
                for (RemindersScreen* tasks : home->findChildren<RemindersScreen*>()) {
                    if (!tasks->isVisible())
                        continue;
                    if (!tasks->calendarView())
                        tasks->setViewMode(RemindersScreen::ViewMode::calendar);
                    calendar = tasks->calendarView();
                }
                return calendar && calendar->isVisible();
            },
            60'000);
        if (calendar) {
            paints.watch(calendar);
            calendar->update();
            pumpUntil([&] { return paints.painted(); }, 60'000);
        }
        report[QStringLiteral("calendarMs")] = msSince(calendarStart);
        report[QStringLiteral("calendarShown")] = calendar != nullptr;
        soakStartSettle();
        report[QStringLiteral("screensPeakMb")] = peakMb();
        qApp->removeEventFilter(&paints);
    }
    QFile out(qEnvironmentVariable(kReportVariable));
    if (out.open(QIODevice::WriteOnly))
        out.write(QJsonDocument(report).toJson());
}

// Registered only in the child, so a run of every benchmark does not start the program bare.
const bool kChildRegistered = qEnvironmentVariableIsSet(kDocumentsVariable) &&
                              benchmark::RegisterBenchmark("BM_SoakStartChild", runChild)->Iterations(1);

// ---- The parent ----

QJsonObject startOnce(const QString& documents) {
    QTemporaryDir reportDir;
    const QString reportPath = reportDir.filePath(QStringLiteral("report.json"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDocumentsVariable), documents);
    env.insert(QString::fromLatin1(kReportVariable), reportPath);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--benchmark_filter=^BM_SoakStartChild/"),
                 QStringLiteral("--benchmark_format=json")});
    if (!child.waitForFinished(300'000)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    QFile in(reportPath);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(in.readAll()).object();
}

void BM_SoakStart(benchmark::State& state) {
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable(kKeepVariable);
    const QDir folder(kept.isEmpty() ? temporary.path() : kept);
    const QString emptyFolder = folder.filePath(QStringLiteral("empty"));
    const QString largeFolder = folder.filePath(QStringLiteral("large"));
    for (const QString& f : {emptyFolder, largeFolder}) {
        QDir(f).removeRecursively();
        QDir().mkpath(f);
    }
    const QString emptyFile = QDir(emptyFolder).filePath(QStringLiteral("garden.sqlite"));
    const QString largeFile = QDir(largeFolder).filePath(QStringLiteral("garden.sqlite"));
    writeSoakProfile(emptyFile);
    writeSoakProfile(largeFile);
    QJsonObject empty, large;
    for (auto _ : state) {
        // The first start of each file fills its catalogue; the second is the one measured.
        startOnce(emptyFolder);
        startOnce(largeFolder);
        try {
            addYearsOfGarden(largeFile);
            addYearsOfAnimals(largeFile);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        // A start on the grown file (its first reminder run) before the measured one.
        startOnce(largeFolder);
        empty = startOnce(emptyFolder);
        large = startOnce(largeFolder);
    }
    if (empty.isEmpty() || large.isEmpty() || large.value(QStringLiteral("tasksRows")).toInt() == 0 ||
        large.value(QStringLiteral("plantsRows")).toInt() == 0 ||
        !large.value(QStringLiteral("calendarShown")).toBool()) {
        state.SkipWithError("a start did not reach Tasks, Plants and the calendar");
        return;
    }
    for (const char* key : {"homeMs", "homeSettledMs", "homePeakMb", "tasksMs", "tasksSettledMs",
                            "tasksPeakMb", "plantsMs", "calendarMs", "screensPeakMb"}) {
        state.counters[key] = large.value(QString::fromLatin1(key)).toDouble();
        state.counters[std::string("empty_") + key] = empty.value(QString::fromLatin1(key)).toDouble();
    }
    state.counters["goal_peak_mb"] = kGoalMb;
    state.counters["plantings"] = kSoakStartPlantings;
    state.counters["reminders"] = kSoakStartReminders;
    state.counters["hives"] = kSoakStartHives;
    state.counters["inspections"] = kSoakStartInspections;
    state.counters["birds"] = kSoakStartBirds;
    state.counters["animals"] = kSoakStartAnimals;
}
BENCHMARK(BM_SoakStart)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
