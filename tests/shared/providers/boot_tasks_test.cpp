#include "data/services/startup/boot_tasks.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/crash_log.h"
#include "data/repositories/device_identity_repository.h"
#include "data/repositories/weather_provider_repository.h"
#include "data/services/startup/public/boot_gate.h"
#include "data/services/startup/public/startup_services.h"
#include "data/tables/sync_peers_table.h"
#include "platform/asset_folder.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "support/catalogue_rows.h"
#include "support/sqlite_file_fixtures.h"
#include "support/temp_database.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd {
namespace {

QMutex& logMutex() {
    static QMutex m;
    return m;
}
QStringList& logLines() {
    static QStringList lines;
    return lines;
}
// The boot tasks may run on a pool thread: the capture is locked.
void captureLine(QtMsgType, const QMessageLogContext&, const QString& text) {
    QMutexLocker lock(&logMutex());
    logLines() << text;
}

QString notAvailableLine(const char* step) {
    return QStringLiteral("%1 is not available yet; skipped.").arg(QLatin1String(step));
}

// Runs the real boot tasks with the seams of other areas emptied (or filled by the test), the
// log captured and the crash log in a temporary file.
class BootTasksTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedServices = StartupServices::instance();
        StartupServices::instance() = StartupServices{};
        {
            QMutexLocker lock(&logMutex());
            logLines().clear();
        }
        m_previousHandler = qInstallMessageHandler(captureLine);
        CrashLog::instance().initAt(m_logDir.filePath(QStringLiteral("crash.log")));
        BootGate::instance().reset();
    }
    void TearDown() override {
        qInstallMessageHandler(m_previousHandler);
        StartupServices::instance() = m_savedServices;
        CrashLog::instance().detach();
        BootGate::instance().reset();
    }
    QStringList log() {
        QMutexLocker lock(&logMutex());
        return logLines();
    }
    bool logged(const QString& text) {
        for (const auto& line : log())
            if (line.contains(text))
                return true;
        return false;
    }
    std::int64_t count(const char* table) {
        return m_db.db()
            .selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
            ->integer(QStringLiteral("n"));
    }
    // Every seam records its step; `failing` names the one that throws.
    void recordSteps(const QString& failing = {}) {
        auto& s = StartupServices::instance();
        auto step = [this, failing](const QString& name) {
            {
                QMutexLocker lock(&m_stepsMutex);
                m_steps << name;
            }
            if (name == failing)
                throw std::runtime_error(name.toStdString() + " broke");
        };
        s.preferredWeatherProvider = [step]() -> std::optional<QString> {
            step(QStringLiteral("weather"));
            return QStringLiteral("tomorrow");
        };
        s.scheduleWindowReminders = [step](GardenDatabase&) { step(QStringLiteral("perennial")); };
    }
    void clearCaptures() {
        {
            QMutexLocker lock(&m_stepsMutex);
            m_steps.clear();
        }
        {
            QMutexLocker lock(&logMutex());
            logLines().clear();
        }
        CrashLog::instance().clear();
    }
    QStringList steps() {
        QMutexLocker lock(&m_stepsMutex);
        return m_steps;
    }

    test::TempDatabase m_db;
    QTemporaryDir m_logDir;
    QTemporaryDir m_emptyAssets; // seeding from here fails at once
    QMutex m_stepsMutex;
    QStringList m_steps;

private:
    StartupServices m_savedServices;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(BootTasksTest, AFreshDatabaseIsSeededAndEveryMissingSeamSaysSo) {
    std::vector<const char*> seams{"Weather provider preference", "Perennial window reminders"};
    ScopedAssetRoot assets(vd::AssetFolder::sourceFolder());
    runBootTasks(m_db.db());

    EXPECT_GT(count("crops"), 0);
    EXPECT_GT(count("varieties"), 0);
    EXPECT_FALSE(logged(QStringLiteral("SeedLoader.seedIfEmpty() failed")));
    EXPECT_FALSE(CrashLog::instance().read().contains(QStringLiteral("| catalog auto-update ===")))
        << CrashLog::instance().read().left(600).toStdString();
    for (const char* step : seams)
        EXPECT_TRUE(log().contains(notAvailableLine(step))) << step << "\n"
                                                            << log().join(u'\n').toStdString();
    EXPECT_FALSE(WeatherProviderRepository(m_db.db()).active().has_value());
}

TEST_F(BootTasksTest, AFailingStepEndsOnlyItsOwnGroup) {
    struct Case {
        const char* what;
        QString failing;          // a seam that throws
        const char* droppedTable; // breaks a step that is no seam
        QStringList ran;
        bool seedingTried;
    };
    const QStringList all{"weather", "perennial"};
    std::vector<Case> cases{
        {"nothing fails", {}, nullptr, all, true},
        {"healing fails", {}, "sync_peers", {"perennial"}, false},
        {"weather copy fails", QStringLiteral("weather"), nullptr, all, true},
        {"calibration backfill fails", {}, "irrigation_zones", all, true},
        {"perennial fails", QStringLiteral("perennial"), nullptr, all, true},
    };
    ScopedAssetRoot assets(m_emptyAssets.path());
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDatabase t;
        if (c.droppedTable)
            t.db().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.droppedTable)));
        clearCaptures();
        recordSteps(c.failing);

        runBootTasks(t.db());

        EXPECT_EQ(steps(), c.ran);
        EXPECT_EQ(logged(QStringLiteral("SeedLoader.seedIfEmpty() failed: ")), c.seedingTried);
        // The real reconciliation cannot read the shipped files from the empty asset folder, so
        // there it fails every time and the perennial step still runs after it.
        EXPECT_TRUE(CrashLog::instance().read().contains(QStringLiteral("| catalog auto-update ===")))
            << CrashLog::instance().read().left(400).toStdString();
    }
}

TEST_F(BootTasksTest, TheChosenWeatherProviderIsCopiedOnlyIntoAnEmptyDatabase) {
    struct Case {
        std::optional<QString> stored, preferred, expected;
    };
    const std::vector<Case> cases{
        {std::nullopt, QStringLiteral("tomorrow"), QStringLiteral("tomorrow")},
        {QStringLiteral("openmeteo"), QStringLiteral("tomorrow"), QStringLiteral("openmeteo")},
        {std::nullopt, QString(), std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    ScopedAssetRoot assets(m_emptyAssets.path());
    for (const auto& c : cases) {
        test::TempDatabase t;
        WeatherProviderRepository(t.db()).setActive(c.stored);
        const auto preferred = c.preferred;
        StartupServices::instance().preferredWeatherProvider = [preferred] { return preferred; };
        runBootTasks(t.db());
        EXPECT_EQ(WeatherProviderRepository(t.db()).active(), c.expected)
            << c.preferred.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST_F(BootTasksTest, AHealedDeviceIdIsReportedAndTheGroupGoesOn) {
    ScopedAssetRoot assets(m_emptyAssets.path());
    const QString duplicate = DeviceIdentityRepository(m_db.db()).currentId();
    m_db.db().syncPeers().insert({.deviceId = duplicate});
    recordSteps();

    runBootTasks(m_db.db());

    EXPECT_TRUE(
        log().contains(QStringLiteral("Healed duplicate deviceId — re-pair devices to resume sync.")));
    EXPECT_NE(DeviceIdentityRepository(m_db.db()).currentId(), duplicate);
    EXPECT_EQ(count("sync_peers"), 0);
    EXPECT_TRUE(steps().contains(QStringLiteral("weather")));
    EXPECT_TRUE(steps().contains(QStringLiteral("perennial")));
}

// Statements that take the file's write lock, with the text they ran.
struct LockingStatements {
    QMutex mutex;
    QStringList seen;
    static int record(unsigned, void* context, void* statement, void* text) {
        auto* self = static_cast<LockingStatements*>(context);
        const QString sql = QString::fromUtf8(static_cast<const char*>(text)).simplified();
        if (!sqlite3_stmt_readonly(static_cast<sqlite3_stmt*>(statement)) ||
            sql.startsWith(QLatin1String("BEGIN IMMEDIATE"), Qt::CaseInsensitive)) {
            QMutexLocker lock(&self->mutex);
            self->seen << sql.left(160);
        }
        return 0;
    }
};

// Every start runs them; once a file is up to date they only read. A write, even one that
// changes nothing, would wait for the file's check that runs beside the start, and with it every
// read the first screen asks for.
TEST_F(BootTasksTest, OnAFileTheyAlreadyRanOnTheyOnlyRead) {
    ScopedAssetRoot assets(vd::AssetFolder::sourceFolder());
    recordSteps();
    runBootTasks(m_db.db());
    ASSERT_GT(count("varieties"), 0);

    LockingStatements locking;
    sqlite3* handle = m_db.db().connection()->handle();
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &LockingStatements::record, &locking);
    const auto untrace = qScopeGuard([handle] { sqlite3_trace_v2(handle, 0, nullptr, nullptr); });
    runBootTasks(m_db.db());
    QMutexLocker lock(&locking.mutex);
    EXPECT_TRUE(locking.seen.isEmpty()) << locking.seen.join(u'\n').toStdString();
}

// The start's repairs of the garden itself, on a file that needs them after the catalogue is in:
// a save repeated within the minute is folded into the first, and a watering schedule without
// its weekly anchor gets one.
TEST_F(BootTasksTest, AStartFoldsARepeatedPlantingAndAnchorsAWateringSchedule) {
    ScopedAssetRoot assets(vd::AssetFolder::sourceFolder());
    recordSteps();
    runBootTasks(m_db.db());
    const QString variety = m_db.db()
                                .selectFirst(QStringLiteral("SELECT id FROM varieties ORDER BY id LIMIT 1"))
                                ->text(QStringLiteral("id"));
    for (const auto& [id, createdAt] : {std::pair{"a", 0}, {"b", 30}, {"c", 3'600}})
        test::addPlanting(m_db.db(),
                          {.id = QString::fromLatin1(id), .varietyId = variety, .createdAt = createdAt});
    m_db.db().execute(QStringLiteral("UPDATE plantings SET irrigation_type = 'drip', "
                                     "irrigation_minutes_per_run = 20, irrigation_runs_per_week = 3 "
                                     "WHERE id = 'c'"));

    runBootTasks(m_db.db());

    QStringList left;
    for (const auto& row : m_db.db().select(QStringLiteral("SELECT id FROM plantings ORDER BY id")))
        left << row.text(QStringLiteral("id"));
    EXPECT_EQ(left, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(m_db.db()
                  .selectFirst(QStringLiteral("SELECT irrigation_calibration_minutes m FROM plantings "
                                              "WHERE id = 'c'"))
                  ->value(QStringLiteral("m")),
              SqlValue{std::int64_t{60}});
}

TEST_F(BootTasksTest, TheProviderRunsThemOnceAndTheCycleWaitsForThem) {
    ScopedAssetRoot assets(m_emptyAssets.path());
    recordSteps();
    auto weatherEntered = std::make_shared<QSemaphore>();
    auto releaseWeather = std::make_shared<QSemaphore>();
    // The weather copy is awaited inside the boot tasks, so holding it holds the boot.
    StartupServices::instance().preferredWeatherProvider = [weatherEntered,
                                                            releaseWeather]() -> std::optional<QString> {
        weatherEntered->release();
        releaseWeather->acquire();
        return std::nullopt;
    };
    const auto neverLeaveItBlocked = qScopeGuard([releaseWeather] { releaseWeather->release(); });
    const QString path = m_db.path();
    ProviderContainer container(
        {databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); })});
    QObject context;
    int cycleRuns = 0;
    BootGate::instance().whenOpen(&context, [&] { ++cycleRuns; });

    EXPECT_TRUE(container.read(bootTasksProvider).isLoading());
    EXPECT_TRUE(container.read(gardenFileCheckProvider).isLoading());
    ASSERT_TRUE(weatherEntered->tryAcquire(1, 5000));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(BootGate::instance().isOpen());
    EXPECT_EQ(cycleRuns, 0);

    releaseWeather->release();
    for (int i = 0; i < 500 && container.read(bootTasksProvider).isLoading(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // Then the file's check that the open left running: the cycle writes, so it waits for the verdict.
    for (int i = 0;
         i < 500 && (container.read(gardenFileCheckProvider).isLoading() || !BootGate::instance().isOpen());
         ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    EXPECT_TRUE(container.read(bootTasksProvider).hasValue());
    EXPECT_TRUE(container.read(gardenFileCheckProvider).hasValue());
    EXPECT_TRUE(BootGate::instance().isOpen());
    EXPECT_EQ(cycleRuns, 1);
    EXPECT_TRUE(steps().contains(QStringLiteral("perennial")));

    // Kept alive with no other dependency: reading again does not run them again.
    EXPECT_TRUE(container.read(bootTasksProvider).hasValue());
    EXPECT_EQ(container.elementOf(bootTasksProvider).buildCount(), 1);
}

// A screen's read that found the file damaged leaves the window's handle on a connection that
// never opened; the open after the damaged file was set aside starts afresh on the new file.
TEST(OpenGardenDatabase, OpensTheNewFileAfterAReadFoundTheOldOneDamaged) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    const int root = test::writeCurrentFileWithFiller(path);
    ASSERT_GT(root, 1);
    test::damagePage(path, root);
    GardenDatabase db(path);
    EXPECT_THROW(db.select(QStringLiteral("SELECT 1")), DamagedFileError);
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".damaged")));

    EXPECT_NO_THROW(openGardenDatabase(db));
    EXPECT_NO_THROW(db.select(QStringLiteral("SELECT 1 FROM user_profile")));
    db.close();
}

} // namespace
} // namespace vd
