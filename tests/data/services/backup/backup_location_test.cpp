#include "data/services/backup/backup_location.h"
#include "platform/clock.h"
#include "support/backup_files.h"
#include "support/captured_crash_log.h"
#include "support/fake_plugins.h"
#include "support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::fileNames;
using test::writeBackupFile;

class BackupMirror : public ::testing::Test {
protected:
    QString defaultFolder() const { return QDir(folders.downloads()).filePath(QStringLiteral("Verdamira")); }
    QString archive(const QString& name) {
        return writeBackupFile(source.path(), name, "archive " + name.toUtf8());
    }

    test::TempFolders folders;
    test::FakePlatform platform;
    test::CapturedCrashLog crashLog;
    QTemporaryDir source;
    QTemporaryDir picked;
    BackupLocation location{platform.preferences};
    const QDateTime now{QDate(2026, 6, 15), QTime(10, 0)};
    ScopedClock clock{now};
    const std::chrono::days week{7};
};

TEST_F(BackupMirror, WithoutADownloadsFolderNothingIsCopiedOrLogged) {
    QDir(folders.downloads()).removeRecursively();
    location.writeBackup(archive(QStringLiteral("verdamira-auto-2026-06-15-abcdef.zip")), week);
    EXPECT_FALSE(QDir(folders.downloads()).exists());
    EXPECT_EQ(crashLog.text(), QString());
}

TEST_F(BackupMirror, TheDefaultFolderIsMadeInsideDownloads) {
    location.writeBackup(archive(QStringLiteral("verdamira-auto-2026-06-15-abcdef.zip")), week);
    EXPECT_EQ(fileNames(defaultFolder()),
              QStringList{QStringLiteral("verdamira-auto-2026-06-15-abcdef.zip")});
    EXPECT_EQ(BackupLocation::defaultLabel(), QDir::toNativeSeparators(defaultFolder()));
}

// A chosen folder that went away: copies go to the default folder and the first failure's time
// stays until the folder works again, which then gets the copy alone.
TEST_F(BackupMirror, ADeletedChosenFolderFallsBackAndKeepsTheFirstFailureTime) {
    const QString chosen = picked.path() + QStringLiteral("/cloud");
    QDir().mkpath(chosen);
    location.choose(chosen);
    QDir(chosen).removeRecursively();

    location.writeBackup(archive(QStringLiteral("verdamira-auto-2026-06-15-abcdef.zip")), week);
    EXPECT_EQ(fileNames(defaultFolder()),
              QStringList{QStringLiteral("verdamira-auto-2026-06-15-abcdef.zip")});
    ASSERT_TRUE(location.unreachableSince());
    EXPECT_EQ(*location.unreachableSince(), now);
    EXPECT_TRUE(crashLog.text().contains(QStringLiteral("Chosen backup folder is missing")));

    Clock::setFixed(now.addDays(1));
    location.writeBackup(archive(QStringLiteral("verdamira-auto-2026-06-16-abcdef.zip")), week);
    EXPECT_EQ(*location.unreachableSince(), now) << "later failures never move it";

    QDir().mkpath(chosen);
    location.writeBackup(archive(QStringLiteral("verdamira-auto-2026-06-17-abcdef.zip")), week);
    EXPECT_FALSE(location.unreachableSince());
    EXPECT_EQ(fileNames(chosen), QStringList{QStringLiteral("verdamira-auto-2026-06-17-abcdef.zip")});
    EXPECT_FALSE(QFile::exists(
        QDir(defaultFolder()).filePath(QStringLiteral("verdamira-auto-2026-06-17-abcdef.zip"))));
}

TEST_F(BackupMirror, OnlyOldDailyCopiesArePruned) {
    const QString folder = picked.path();
    location.choose(folder);
    const QDateTime old = now.addDays(-30);
    writeBackupFile(folder, QStringLiteral("verdamira-auto-2026-05-01-abcdef.zip"), "old", old);
    writeBackupFile(folder, QStringLiteral("verdamira-auto-2026-06-12-abcdef.zip"), "recent",
                    now.addDays(-3));
    writeBackupFile(folder, QStringLiteral("verdamira-export-2026-05-01T10-00-00.zip"), "old", old);
    writeBackupFile(folder, QStringLiteral("verdamira-restore-point-2026-05-01T10-00-00.zip"), "old", old);
    writeBackupFile(folder, QStringLiteral("holiday.jpg"), "old", old);
    // Today's copy replaces an earlier one of the same day.
    writeBackupFile(folder, QStringLiteral("verdamira-auto-2026-06-15-abcdef.zip"), "earlier today", old);

    location.writeBackup(archive(QStringLiteral("verdamira-auto-2026-06-15-abcdef.zip")), week);
    EXPECT_EQ(
        fileNames(folder),
        QStringList({QStringLiteral("holiday.jpg"), QStringLiteral("verdamira-auto-2026-06-12-abcdef.zip"),
                     QStringLiteral("verdamira-auto-2026-06-15-abcdef.zip"),
                     QStringLiteral("verdamira-export-2026-05-01T10-00-00.zip"),
                     QStringLiteral("verdamira-restore-point-2026-05-01T10-00-00.zip")}));
    QFile today(QDir(folder).filePath(QStringLiteral("verdamira-auto-2026-06-15-abcdef.zip")));
    ASSERT_TRUE(today.open(QIODevice::ReadOnly));
    EXPECT_EQ(today.readAll(), QByteArray("archive verdamira-auto-2026-06-15-abcdef.zip"));
}

TEST_F(BackupMirror, ListingTakesOnlyBackupArchivesNewestFirst) {
    const QString folder = picked.path();
    const struct {
        const char* name;
        bool listed;
    } files[] = {
        {"verdamira-export-2026-06-01T10-00-00.txt", false},
        {"backup.zip", false},
        {"verdamira-export-2026-06-01T10-00-00.json", true},
        {"verdamira-auto-2026-06-10-abcdef.zip", true},
        {"verdamira-restore-point-2026-06-02T10-00-00.zip", true},
        {".export-123.part", false},
    };
    int age = 0;
    for (const auto& f : files)
        writeBackupFile(folder, QString::fromLatin1(f.name), "x", now.addDays(-(++age)));
    QDir(folder).mkdir(QStringLiteral("verdamira-auto-2026-06-11-abcdef.zip"));

    QStringList listed;
    for (const BackupEntry& entry : BackupLocation::listDirectory(folder)) {
        listed << entry.fileName;
        EXPECT_EQ(entry.size, 1);
    }
    EXPECT_EQ(listed, QStringList({QStringLiteral("verdamira-export-2026-06-01T10-00-00.json"),
                                   QStringLiteral("verdamira-auto-2026-06-10-abcdef.zip"),
                                   QStringLiteral("verdamira-restore-point-2026-06-02T10-00-00.zip")}));
    EXPECT_TRUE(BackupLocation::listDirectory(folder + QStringLiteral("/missing")).empty());
}

TEST_F(BackupMirror, AChoiceWithoutALabelShowsItsPathAndTheDefaultForgetsIt) {
    platform.preferences->strings[BackupLocation::kFolderIdKey] = picked.path();
    platform.preferences->strings[BackupLocation::kUnreachableAtKey] =
        QStringLiteral("2026-06-01T08:00:00.000");
    ASSERT_TRUE(location.chosen());
    EXPECT_EQ(location.chosen()->label, picked.path());
    EXPECT_EQ(*location.unreachableSince(), QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
    location.useDefault();
    EXPECT_FALSE(location.chosen());
    EXPECT_TRUE(platform.preferences->strings.isEmpty());
}

} // namespace
} // namespace vd
