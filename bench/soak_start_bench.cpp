// The program started on a large one-place garden to its painted home screen, then each tab to its
// first page: the painted Tasks list, Plants list and Tasks calendar (with its days' markers), then
// Hives, Animals, the flock page opened from it, Insights and the Finances screen, each once no
// ring spins and no running bar shows in it; time and peak memory, against the same start on a file with only
// a profile (keeping bees, poultry and other animals, so the same tabs show) and a place. Two sizes: 1x
// (20,000 plantings on the shipped varieties, 50,000 reminders, 200 hives with ten years of inspections,
// 2,000 birds with five years of egg logs, 100 animals, 100,000 finance entries) and ten times that (`make
// bench` only: with CI set in the environment the 10x case is skipped). Each start runs in a child process of
// its own (this program again, told by the environment which file to open and where to write what it saw), so
// the peak is the program's alone and not the generator's. Each file is started once before it is measured:
// the first start of a file fills the catalogue, which every later start finds done. The garden is written in
// one transaction through prepared statements.
//
// With VERDAMIRA_SOAK_FOLDER set, the two files are written there (in "empty" and "large") and kept,
// so one start can be looked at by hand, for example under heaptrack:
//   VERDAMIRA_SOAK_DOCUMENTS=<folder>/large VERDAMIRA_SOAK_REPORT=/tmp/r.json
//     heaptrack verdamira_bench --benchmark_filter=^BM_SoakStartChild/
// (both variables on the line of the command).
#include "app.h"
#include "child_benchmark.h"
#include "data/api/on_worker.h"
#include "data/db/connection.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "data/services/startup/public/startup_services.h"
#include "features/animals/flock_screen.h"
#include "features/home/home_screen.h"
#include "features/home/home_tab_pages.h"
#include "features/home/home_tab_set.h"
#include "features/tasks/reminders_screen.h"
#include "features/tasks/task_calendar_view.h"
#include "platform/asset_folder.h"
#include "platform/service_settings.h"
#include "platform/standard_folders.h"
#include "shared/progress_ring.h"
#include "support/fake_plugins.h"
#include "synthetic/bulk_insert.h"
#include "synthetic/synthetic_apiary.h"
#include "synthetic/synthetic_flock.h"
#include "synthetic/synthetic_herd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>

using namespace vd;

namespace {

// What one soak garden holds.
struct SoakSize {
    int plantings;
    int reminders;
    int hives;
    int inspections; // over all hives
    int hiveEvents;
    int treatments;
    int harvests;
    int flocks;
    int birds;
    int birdEvents;
    int animals;
    int animalEvents;
    int financeEntries;
};
// Ten inspections a hive a year over ten years.
constexpr SoakSize kSoakOnce{.plantings = 20'000,
                             .reminders = 50'000,
                             .hives = 200,
                             .inspections = 20'000,
                             .hiveEvents = 5'000,
                             .treatments = 2'000,
                             .harvests = 2'000,
                             .flocks = 4,
                             .birds = 2'000,
                             .birdEvents = 10'000,
                             .animals = 100,
                             .animalEvents = 2'000,
                             .financeEntries = 100'000};
constexpr SoakSize times(const SoakSize& s, int n) {
    return {s.plantings * n,  s.reminders * n,    s.hives * n,         s.inspections * n, s.hiveEvents * n,
            s.treatments * n, s.harvests * n,     s.flocks * n,        s.birds * n,       s.birdEvents * n,
            s.animals * n,    s.animalEvents * n, s.financeEntries * n};
}
constexpr int kSoakStartVarieties = 600;
constexpr int kSoakStartPlots = 40;
constexpr int kSoakApiaryYears = 10;
constexpr std::int64_t kSoakStartDay = 86'400;
constexpr double kGoalMb = 250;
const char* const kDocumentsVariable = "VERDAMIRA_SOAK_DOCUMENTS";
const char* const kReportVariable = "VERDAMIRA_SOAK_REPORT";
const char* const kKeepVariable = "VERDAMIRA_SOAK_FOLDER";
const char* const kHomeOnlyVariable = "VERDAMIRA_SOAK_HOME_ONLY";

// A profile and one place: what the first start finds. That start fills the shipped catalogue.
// The profile keeps bees, poultry and other animals, so the empty file shows the tabs the large
// one does.
void writeSoakProfile(const QString& path) {
    GardenDatabase db(path);
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name, has_bees, has_chickens, "
                                  "has_other_animals) VALUES ('u', 'Soak', 1, 1, 1)"));
        db.execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
    });
    db.close();
}

QByteArray soakId(const char* prefix, int i) {
    return QByteArray(prefix) + QByteArray::number(i);
}

// The plantings and reminders of a garden kept for years, on the shipped varieties the first start
// filled in: one place, plots, reminders of the place and of none, three in five still open; and
// its money, ten years of sales and expenses.
void addYearsOfGarden(const QString& path, const SoakSize& size) {
    GardenDatabase db(path);
    std::vector<QByteArray> varieties;
    for (const auto& row :
         db.select(QStringLiteral("SELECT id FROM varieties ORDER BY id LIMIT ?"), {kSoakStartVarieties}))
        varieties.push_back(row.text(QStringLiteral("id")).toUtf8());
    if (varieties.empty())
        throw std::runtime_error("the first start filled no catalogue");
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    auto connection = db.connection();
    db.transaction([&] {
        sqlite3* h = connection->handle();
        BulkInsert zones(h, "INSERT INTO zones (id, property_id, name) VALUES (?, 'home', ?)");
        for (int z = 0; z < kSoakStartPlots; ++z)
            zones.text(1, soakId("z", z)).text(2, "Bed " + QByteArray::number(z)).run();
        BulkInsert plantings(h, "INSERT INTO plantings (id, variety_id, property_id, location_text, "
                                "started_method, started_date, status, notes) "
                                "VALUES (?, ?, 'home', ?, 'directSow', ?, ?, ?)");
        BulkInsert plots(h, "INSERT INTO planting_zones (planting_id, zone_id) VALUES (?, ?)");
        static const char* statuses[] = {"active", "active", "active", "planned", "archived"};
        for (int i = 0; i < size.plantings; ++i) {
            const QByteArray id = soakId("p", i);
            plantings.text(1, id)
                .text(2, varieties[std::size_t(i) % varieties.size()])
                .text(3, "Row " + QByteArray::number(i % 12))
                .integer(4, now - i * 3600LL)
                .text(5, statuses[i % 5])
                .text(6, "Sown thinly, watered in; keep an eye on slugs.")
                .run();
            plots.text(1, id).text(2, soakId("z", i % kSoakStartPlots)).run();
        }
        BulkInsert reminders(h, "INSERT INTO reminders (id, title, body, scheduled_for, status, notes, "
                                "completed_at, property_id, target_type, target_id) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        static const char* reminderStatuses[] = {"pending", "fired", "snoozed", "completed", "dismissed"};
        for (int i = 0; i < size.reminders; ++i) {
            const bool open = i % 5 < 3;
            const std::int64_t due = now + (i % 360 - 180) * kSoakStartDay;
            // Open and due already: fired, as a start before this one left it.
            const char* status = open && due < now ? "fired" : reminderStatuses[i % 5];
            reminders.text(1, soakId("r", i))
                .text(2, "Check planting " + QByteArray::number(i % size.plantings))
                .text(
                    3,
                    "Look under the leaves for eggs and water at the base if the soil is dry a finger deep.")
                .integer(4, due)
                .text(5, status)
                .text(6, "[soak-" + QByteArray::number(i) + ']');
            if (open)
                reminders.null(7);
            else
                reminders.integer(7, now - (i % 300) * kSoakStartDay);
            if (i % 3 == 2)
                reminders.null(8);
            else
                reminders.text(8, "home");
            if (i % 2 == 0)
                reminders.text(9, "planting").text(10, soakId("p", i % size.plantings));
            else
                reminders.null(9).null(10);
            reminders.run();
        }
        BulkInsert entries(h,
                           "INSERT INTO finance_entries (id, entry_type, amount, currency_code, occurred_at, "
                           "category, property_id, notes, created_at, updated_at) "
                           "VALUES (?, ?, ?, 'USD', ?, ?, 'home', ?, ?, ?)");
        static const char* expenseCategories[] = {"feed", "seed", "equipment", "vetMedical", "labor"};
        static const char* saleCategories[] = {"produceSale", "eggSale", "honeySale"};
        const std::int64_t span = 10 * 365 * kSoakStartDay;
        for (int i = 0; i < size.financeEntries; ++i) {
            const bool sale = i % 5 >= 3;
            const std::int64_t at = now - span + span * i / size.financeEntries;
            entries.text(1, soakId("fin", i))
                .text(2, sale ? "sale" : "expense")
                .real(3, 1.0 + (i % 1000) / 100.0)
                .integer(4, at)
                .text(5, sale ? saleCategories[i % 3] : expenseCategories[i % 5]);
            if (i % 4 == 0)
                entries.text(6, "Paid at the market");
            else
                entries.null(6);
            entries.integer(7, at).integer(8, at).run();
        }
    });
    // The child opens the file on its own; this process lets go of it.
    db.close();
}

// The animals of the same place: hives with their inspections, birds with five years of egg logs,
// and a herd.
void addYearsOfAnimals(const QString& path, const SoakSize& size) {
    GardenDatabase db(path);
    synthetic::SyntheticApiary::addTo(db, {.places = 1,
                                           .hives = size.hives,
                                           .yards = 2,
                                           .inspections = size.inspections,
                                           .events = size.hiveEvents,
                                           .treatments = size.treatments,
                                           .harvests = size.harvests,
                                           .years = kSoakApiaryYears});
    synthetic::SyntheticFlock::addTo(
        db, {.flocks = size.flocks, .birds = size.birds, .birdEvents = size.birdEvents});
    const int year = QDate::currentDate().year();
    synthetic::SyntheticHerd::addTo(
        db, {.animals = size.animals, .events = size.animalEvents, .firstYear = year - 4});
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
                workerPool()->activeThreadCount() > 0 || DataThread::pool()->activeThreadCount() > 0)
                quietSince = std::chrono::steady_clock::now();
            return std::chrono::steady_clock::now() - quietSince > std::chrono::milliseconds(300);
        },
        20'000);
}

// Whether a shown page still waits for its reads: a spinning ring or a running bar shows in it, or
// is about to (a widget added to a shown layout shows at a later turn of the loop).
bool soakShownOrShowing(QWidget* w, const QWidget* page) {
    for (; w && w != page; w = w->parentWidget())
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    return w == page;
}

bool soakPageLoading(QWidget* page) {
    for (auto* ring : page->findChildren<ProgressRing*>())
        if (soakShownOrShowing(ring, page))
            return true;
    for (auto* bar : page->findChildren<QProgressBar*>())
        if (bar->minimum() == 0 && bar->maximum() == 0 && soakShownOrShowing(bar, page))
            return true;
    return false;
}

// Notes the first paint of a watched widget or of anything inside it; or the first paint of the
// widget a function names at the moment of the paint (none until what it waits for is there).
class PaintWatch : public QObject {
public:
    void watch(QWidget* w) {
        m_watched = w;
        m_target = {};
        m_painted = false;
    }
    void watchFor(std::function<QWidget*()> target) {
        m_watched = nullptr;
        m_target = std::move(target);
        m_painted = false;
    }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_painted)
            return false;
        auto* w = qobject_cast<QWidget*>(object);
        QWidget* watched = m_target ? m_target() : m_watched.data();
        if (w && watched && (w == watched || watched->isAncestorOf(w)))
            m_painted = true;
        return false;
    }

private:
    QPointer<QWidget> m_watched;
    std::function<QWidget*()> m_target;
    bool m_painted = false;
};

// Pumps until the watch sees its paint; once its widget is there, asks it to paint once (it may
// have been there without a paint of its own).
void pumpUntilPainted(PaintWatch& paints, const std::function<QWidget*()>& target) {
    paints.watchFor(target);
    bool asked = false;
    pumpUntil(
        [&] {
            if (!asked)
                if (QWidget* w = target()) {
                    w->update();
                    asked = true;
                }
            return paints.painted();
        },
        60'000);
}

// Writes what the start saw and ends the process: what the screens still have queued on the data
// thread (on a large garden, minutes of it) is no part of the start, and the program's close would
// wait for it.
[[noreturn]] void reportAndExit(const QJsonObject& report) {
    QFile out(qEnvironmentVariable(kReportVariable));
    if (out.open(QIODevice::WriteOnly))
        out.write(QJsonDocument(report).toJson());
    out.close();
    std::_Exit(0);
}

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
        // A start that only readies the file ends here.
        if (qEnvironmentVariableIsSet(kHomeOnlyVariable))
            reportAndExit(report);

        int tasksTab = -1;
        for (int i = 0; i < int(home->tabs().size()); ++i)
            if (home->tabs()[i].tab == HomeTab::tasks)
                tasksTab = i;
        const auto tabStart = std::chrono::steady_clock::now();
        home->selectTab(tasksTab);
        // The list painted with its tiles (laid out: a view lays every row out before it paints
        // one), or the page that says there is nothing to do.
        QPointer<QAbstractItemView> list;
        pumpUntilPainted(paints, [&]() -> QWidget* {
            auto* page = home->findChild<QWidget*>(QStringLiteral("activeTasksPage"));
            if (!list && page)
                list = page->findChild<QAbstractItemView*>();
            auto* empty = page ? page->findChild<QWidget*>(QStringLiteral("tasksEmpty")) : nullptr;
            if (list && list->isVisible() && list->model() && list->model()->rowCount() > 0 &&
                list->indexAt(QPoint(list->viewport()->width() / 2, 1)).isValid())
                return list->viewport();
            if (empty && empty->isVisible())
                return empty;
            return nullptr;
        });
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
        // The list painted with its rows; the empty garden's page painted.
        QPointer<QAbstractItemView> plants;
        pumpUntilPainted(paints, [&]() -> QWidget* {
            if (!expectRows) {
                QWidget* page = home->currentTabScreen();
                return page && page->isVisible() ? page : nullptr;
            }
            if (!plants || !plants->isVisible())
                for (auto* shown : home->findChildren<QAbstractItemView*>(QStringLiteral("plantList")))
                    if (shown->isVisible())
                        plants = shown;
            if (plants && plants->model() && plants->model()->rowCount() > 0 &&
                plants->indexAt(QPoint(plants->viewport()->width() / 2, 1)).isValid())
                return plants->viewport();
            return nullptr;
        });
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
        // Its page with the days' markers, once no ring spins in it.
        if (calendar) {
            pumpUntil([&] { return !soakPageLoading(calendar); }, 60'000);
            paints.watch(calendar);
            calendar->update();
            pumpUntil([&] { return paints.painted(); }, 60'000);
        }
        report[QStringLiteral("calendarMs")] = msSince(calendarStart);
        report[QStringLiteral("calendarShown")] = calendar != nullptr;
        soakStartSettle();

        // The pages whose first page is whatever they show once shown and no ring spins in them
        // any more (the work other screens started may go on meanwhile), painted.
        const auto paintLoaded = [&](const std::function<QWidget*()>& shownPage,
                                     std::chrono::steady_clock::time_point from) {
            QPointer<QWidget> page;
            pumpUntil(
                [&] {
                    if (!page)
                        page = shownPage();
                    return page && page->isVisible() && !soakPageLoading(page);
                },
                60'000);
            // The window painted with the page as it stands once loaded.
            paints.watch(home);
            home->update();
            pumpUntil([&] { return paints.painted(); }, 60'000);
            return msSince(from);
        };
        const auto tabScreen = [&] { return home->currentTabScreen(); };
        const auto tabIndex = [&](std::initializer_list<HomeTab> wanted) {
            for (HomeTab tab : wanted)
                for (int i = 0; i < int(home->tabs().size()); ++i)
                    if (home->tabs()[i].tab == tab)
                        return i;
            return -1;
        };
        const struct {
            const char* key;
            std::initializer_list<HomeTab> tabs;
        } settledTabs[] = {{"hivesMs", {HomeTab::hives}},
                           {"animalsMs", {HomeTab::animals, HomeTab::flock, HomeTab::livestock}},
                           {"insightsMs", {HomeTab::insights}}};
        for (const auto& t : settledTabs) {
            const int index = tabIndex(t.tabs);
            if (index < 0)
                continue;
            const auto from = std::chrono::steady_clock::now();
            home->selectTab(index);
            report[QString::fromLatin1(t.key)] = paintLoaded(tabScreen, from);
            soakStartSettle();
            // The flock page, opened from the Animals hub's poultry row as a tap does.
            auto* poultry = home->findChild<QPushButton*>(QStringLiteral("animalsPoultryCard"));
            if (std::string_view(t.key) == "animalsMs" && poultry && poultry->isVisible()) {
                const auto flockFrom = std::chrono::steady_clock::now();
                poultry->click();
                report[QStringLiteral("flockMs")] = paintLoaded(
                    [&]() -> QWidget* {
                        for (auto* flock : home->findChildren<FlockScreen*>())
                            if (flock->isVisible())
                                return flock;
                        return nullptr;
                    },
                    flockFrom);
                soakStartSettle();
            }
        }
        // The Finances screen, opened from the home tab as its card does.
        home->selectTab(tabIndex({HomeTab::home}));
        soakStartSettle();
        if (Page* finances = HomeTabPages::createPage(ShellPage::finances)) {
            const auto from = std::chrono::steady_clock::now();
            HomeTabPages::pushFromShell(finances);
            report[QStringLiteral("financesMs")] = paintLoaded([finances] { return finances; }, from);
            soakStartSettle();
        }
        report[QStringLiteral("screensPeakMb")] = peakMb();
        reportAndExit(report);
    }
}

// Registered only in the child, so a run of every benchmark does not start the program bare.
const bool kChildRegistered = qEnvironmentVariableIsSet(kDocumentsVariable) &&
                              benchmark::RegisterBenchmark("BM_SoakStartChild", runChild)->Iterations(1);

// ---- The parent ----

QJsonObject startOnce(const QString& documents, bool homeOnly = false) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDocumentsVariable), documents);
    if (homeOnly)
        env.insert(QString::fromLatin1(kHomeOnlyVariable), QStringLiteral("1"));
    return runChildBenchmark(QStringLiteral("^BM_SoakStartChild/"), env, kReportVariable, 900'000);
}

// range(0): how many times the 1x garden.
void BM_SoakStart(benchmark::State& state) {
    const int scale = int(state.range(0));
    if (scale > 1 && qEnvironmentVariableIsSet("CI")) {
        state.SkipWithError("the 10x garden runs under make bench, not in CI");
        return;
    }
    const SoakSize size = times(kSoakOnce, scale);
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
    double buildSeconds = 0;
    for (auto _ : state) {
        // The first start of each file fills its catalogue; the second is the one measured.
        startOnce(emptyFolder, true);
        startOnce(largeFolder, true);
        const auto buildStart = std::chrono::steady_clock::now();
        try {
            addYearsOfGarden(largeFile, size);
            addYearsOfAnimals(largeFile, size);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();
        // A start on the grown file before the measured one.
        startOnce(largeFolder, true);
        empty = startOnce(emptyFolder);
        large = startOnce(largeFolder);
    }
    // What each start saw, whole, for a run that stops short too.
    qInfo().noquote() << QStringLiteral("Soak start at %1x, empty file: ").arg(scale)
                      << QString::fromUtf8(QJsonDocument(empty).toJson(QJsonDocument::Compact));
    qInfo().noquote() << QStringLiteral("Soak start at %1x, large file: ").arg(scale)
                      << QString::fromUtf8(QJsonDocument(large).toJson(QJsonDocument::Compact));
    if (empty.isEmpty() || large.isEmpty() || large.value(QStringLiteral("tasksRows")).toInt() == 0 ||
        large.value(QStringLiteral("plantsRows")).toInt() == 0 ||
        !large.value(QStringLiteral("calendarShown")).toBool()) {
        state.SkipWithError("a start did not reach Tasks, Plants and the calendar");
        return;
    }
    for (const char* key :
         {"homeMs", "homeSettledMs", "homePeakMb", "tasksMs", "tasksSettledMs", "tasksPeakMb", "plantsMs",
          "calendarMs", "hivesMs", "animalsMs", "flockMs", "insightsMs", "financesMs", "screensPeakMb"}) {
        const double big = large.value(QString::fromLatin1(key)).toDouble();
        const double none = empty.value(QString::fromLatin1(key)).toDouble();
        state.counters[key] = big;
        state.counters[std::string("empty_") + key] = none;
        // Each screen's time against the empty file's.
        if (std::string_view(key).ends_with("Ms") && none > 0)
            state.counters[std::string("ratio_") + key] = big / none;
    }
    state.counters["goal_peak_mb"] = kGoalMb;
    state.counters["build_s"] = buildSeconds;
    state.counters["file_mb"] = double(QFileInfo(largeFile).size()) / (1024 * 1024);
    state.counters["plantings"] = size.plantings;
    state.counters["reminders"] = size.reminders;
    state.counters["hives"] = size.hives;
    state.counters["inspections"] = size.inspections;
    state.counters["birds"] = size.birds;
    state.counters["animals"] = size.animals;
    state.counters["finance_entries"] = size.financeEntries;
}
BENCHMARK(BM_SoakStart)->Unit(benchmark::kSecond)->Iterations(1)->Arg(1)->Arg(10);

} // namespace
