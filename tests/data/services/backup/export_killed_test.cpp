#include "data/db/garden_database.h"
#include "data/repositories/device_identity_repository.h"
#include "data/services/backup/export_service.h"
#include "platform/clock.h"
#include "platform/standard_folders.h"
#include "support/backup_files.h"
#include "support/child_test.h"
#include "support/garden_rows.h"
#include "support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vd {
namespace {

const QDateTime kKilledAt(QDate(2026, 6, 15), QTime(10, 0));

// A file whose process is killed once `limit` bytes went into it.
class KilledWhileWriting : public QFile {
public:
    KilledWhileWriting(const QString& path, qint64 limit)
        : QFile(path)
        , m_limit(limit) {}

protected:
    qint64 writeData(const char* data, qint64 len) override {
        if (m_written + len > m_limit)
            ::kill(::getpid(), SIGKILL);
        m_written += len;
        return QFile::writeData(data, len);
    }

private:
    qint64 m_limit;
    qint64 m_written = 0;
};

// Runs in the child: today's export of the parent's garden, killed part-way.
TEST(ExportKilled, DISABLED_Child) {
    const QString root = qEnvironmentVariable("VD_EXPORT_CHILD_ROOT");
    const qint64 limit = qEnvironmentVariable("VD_EXPORT_CHILD_LIMIT").toLongLong();
    ASSERT_FALSE(root.isEmpty());
    StandardFolders::overrideDocuments(root + QStringLiteral("/documents"));
    StandardFolders::overrideTemporary(root + QStringLiteral("/temp"));
    StandardFolders::overrideDownloads(root + QStringLiteral("/downloads"));
    ScopedClock clock(kKilledAt);
    ExportService::setArchiveDeviceFactory(
        [limit](const QString& path) { return std::make_unique<KilledWhileWriting>(path, limit); });
    GardenDatabase db(root + QStringLiteral("/garden.sqlite"));
    ExportService(db).runDailyAutoExportIfDue();
}

bool isWholeArchive(const QString& path) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
    return unzip.waitForFinished(30000) && unzip.exitStatus() == QProcess::NormalExit &&
           unzip.exitCode() == 0;
}

// A process killed while writing today's archive leaves that name absent or whole, never part of
// an archive; the next run writes it, and its leftover goes at the next start.
TEST(ExportKilled, TodaysNameIsAbsentOrWhole) {
    for (const qint64 limit : {qint64(1), qint64(30000), qint64(1) << 40}) {
        SCOPED_TRACE(limit);
        test::TempFolders folders;
        const QString dbPath = folders.root() + QStringLiteral("/garden.sqlite");
        QString today;
        {
            GardenDatabase db(dbPath);
            test::addGardenProfile(db);
            for (int i = 0; i < 500; ++i)
                db.execute(QStringLiteral("INSERT INTO kv_cache (key, value) VALUES (?, ?)"),
                           {QStringLiteral("row %1").arg(i), QStringLiteral("text %1 ").arg(i).repeated(20)});
            today = QDir(ExportService::autoExportsDir())
                        .filePath(ExportService::dailyFileName(kKilledAt.date(),
                                                               DeviceIdentityRepository(db).currentId()));
            db.close();
        }
        const test::ChildResult child =
            test::runChildTest(QStringLiteral("ExportKilled.DISABLED_Child"),
                               {{QStringLiteral("VD_EXPORT_CHILD_ROOT"), folders.root()},
                                {QStringLiteral("VD_EXPORT_CHILD_LIMIT"), QString::number(limit)}});
        const bool killed = limit < (qint64(1) << 40);
        EXPECT_EQ(child.exitStatus == QProcess::CrashExit, killed) << child.output.toStdString();
        if (killed)
            EXPECT_FALSE(QFile::exists(today));
        else
            EXPECT_TRUE(isWholeArchive(today));

        GardenDatabase db(dbPath);
        {
            ScopedClock sameDay(kKilledAt.addSecs(60));
            const auto written = ExportService(db).runDailyAutoExportIfDue();
            EXPECT_EQ(written.has_value(), killed);
            EXPECT_TRUE(isWholeArchive(today));
        }
        // The next start, a moment later by the machine's clock: whatever the killed run left,
        // however fresh, goes.
        ExportService::clearLeftovers(QDateTime::currentDateTimeUtc().addSecs(1));
        EXPECT_EQ(test::fileNames(ExportService::autoExportsDir()), QStringList{QFileInfo(today).fileName()});
        for (const QString& name : test::fileNames(StandardFolders::temporary()))
            EXPECT_FALSE(name.startsWith(QStringLiteral(".snapshot-")) ||
                         name.startsWith(QStringLiteral(".export-")))
                << name.toStdString();
        db.close();
    }
}

} // namespace
} // namespace vd
