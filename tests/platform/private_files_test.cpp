#include "platform/private_files.h"

#include "data/db/garden_database.h"
#include "data/services/backup/export_service.h"
#include "data/services/backup/public/backup_api.h"
#include "data/services/photos/photo_service.h"
#include "platform/report_files.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"
#include "support/temp_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vd {
namespace {

// The umask most desktops run with, which leaves new files readable by everyone.
class CommonUmask {
public:
    CommonUmask()
        : m_old(::umask(022)) {}
    ~CommonUmask() { ::umask(m_old); }
    CommonUmask(const CommonUmask&) = delete;
    CommonUmask& operator=(const CommonUmask&) = delete;

private:
    mode_t m_old;
};

int modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Every file below `root` that is not 0600 and every folder that is not 0700, as "0644 path".
QStringList openToOthers(const QString& root) {
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const int mode = modeOf(path);
        if (mode != (QFileInfo(path).isDir() ? 0700 : 0600))
            found << QStringLiteral("%1 %2").arg(mode, 4, 8, QLatin1Char('0')).arg(path);
    }
    return found;
}

TEST(PrivateFiles, FoldersAndFilesAreOwnerOnlyFromTheirCreation) {
    const CommonUmask umask;
    test::TempFolders folders;
    const QString deep = QDir(folders.root()).filePath(QStringLiteral("made/by/us"));
    ASSERT_TRUE(PrivateFiles::makeFolder(deep));
    EXPECT_EQ(modeOf(QDir(folders.root()).filePath(QStringLiteral("made"))), 0700);
    EXPECT_EQ(modeOf(deep), 0700);
    // A folder of ours that an older version left open is closed.
    ASSERT_TRUE(QFile::setPermissions(deep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(PrivateFiles::makeFolder(deep));
    EXPECT_EQ(modeOf(deep), 0700);

    QFile made(QDir(deep).filePath(QStringLiteral("new.part")));
    ASSERT_TRUE(PrivateFiles::createNew(made));
    EXPECT_EQ(modeOf(made.fileName()), 0600) << "before a byte is written";
    made.write("bytes");
    made.close();
    QFile again(made.fileName());
    EXPECT_FALSE(PrivateFiles::createNew(again)) << "never over a file that is there";

    const QString copy = QDir(deep).filePath(QStringLiteral("copy"));
    PrivateFiles::copyNew(made.fileName(), copy);
    EXPECT_EQ(modeOf(copy), 0600);
    QFile read(copy);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArrayLiteral("bytes"));
    EXPECT_THROW(PrivateFiles::copyNew(QDir(deep).filePath(QStringLiteral("gone")),
                                       QDir(deep).filePath(QStringLiteral("other"))),
                 std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(QDir(deep).filePath(QStringLiteral("other"))));
}

// What an export saved by the user, a daily export with its copy in Downloads, a restore point,
// a photo and a PDF report write: all of it owner-only, under a common umask.
TEST(PrivateFiles, WhatTheProgramWritesOnlyItsOwnerCanRead) {
    const CommonUmask umask;
    test::TempFolders folders;
    auto db =
        std::make_shared<GardenDatabase>(QDir(folders.documents()).filePath(QStringLiteral("garden.sqlite")));
    test::addGardenProfile(*db);

    ExportService exports(*db);
    const QString manual = exports.exportAllToZip();
    EXPECT_EQ(modeOf(manual), 0600);
    const QString saveFolder = QDir(folders.root()).filePath(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(saveFolder));
    ASSERT_TRUE(QFile::setPermissions(saveFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const auto saved =
        BackupApi(db).saveExport(manual, QDir(saveFolder).filePath(QStringLiteral("mine.zip"))).result();
    ASSERT_TRUE(saved.ok());
    ASSERT_TRUE(exports.runDailyAutoExportIfDue());
    ASSERT_TRUE(exports.writeRestorePoint());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString picked = QDir(folders.root()).filePath(QStringLiteral("picked.png"));
    ASSERT_TRUE(image.save(picked));
    ASSERT_TRUE(PhotoService(*db).saveImageFile(picked, QStringLiteral("p1"), EntityType::planting));
    ReportFiles::write(QStringLiteral("verdamira-finance-2026-1"), QByteArrayLiteral("%PDF"));

    // Each kind of file is there to be checked.
    EXPECT_FALSE(QDir(ExportService::autoExportsDir()).isEmpty());
    EXPECT_FALSE(QDir(ExportService::restorePointsDir()).isEmpty());
    EXPECT_FALSE(QDir(PhotoService::photosDir()).isEmpty());
    EXPECT_FALSE(QDir(QDir(folders.downloads()).filePath(QStringLiteral("Verdamira"))).isEmpty());
    EXPECT_FALSE(QDir(ReportFiles::folder()).isEmpty());
    for (const QString& root :
         {folders.documents(), folders.downloads(), folders.temporary(), folders.runtime(), saveFolder})
        EXPECT_EQ(openToOthers(root).join(u'\n').toStdString(), "") << root.toStdString();
}

} // namespace
} // namespace vd
