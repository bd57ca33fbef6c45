#include "plugins/desktop_share_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A saved copy replaces the file it is saved over only once it is whole; a copy that fails says
// why and leaves that file as it was.
TEST(DesktopShareSheetSave, ReplacesTheOldFileOnlyWithAWholeCopy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString report = dir.filePath(QStringLiteral("report.pdf"));
    const QString target = dir.filePath(QStringLiteral("saved.pdf"));
    writeFile(report, QByteArrayLiteral("%PDF new"));
    writeFile(target, QByteArrayLiteral("%PDF old"));

    struct Case {
        const char* name;
        QString source;
        QString target;
        bool saves;
    };
    const Case cases[] = {
        {"a report that is gone", dir.filePath(QStringLiteral("gone.pdf")), target, false},
        {"a report that is a folder", dir.path(), target, false},
        {"a folder that is not there", report, dir.filePath(QStringLiteral("missing/saved.pdf")), false},
        {"over the old file", report, target, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.saves) {
            DesktopShareSheet::saveCopy(c.source, c.target);
            EXPECT_EQ(contentOf(target), QByteArrayLiteral("%PDF new"));
            EXPECT_EQ(QFileInfo(target).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                      QFile::ReadOwner | QFile::WriteOwner);
        } else {
            try {
                DesktopShareSheet::saveCopy(c.source, c.target);
                ADD_FAILURE() << "saved";
            } catch (const std::runtime_error& error) {
                const QString message = QString::fromUtf8(error.what());
                EXPECT_TRUE(message.startsWith(QStringLiteral("The file could not be saved there: ")));
                EXPECT_GT(message.size(), QStringLiteral("The file could not be saved there: ").size())
                    << "says why";
            }
            EXPECT_EQ(contentOf(target), QByteArrayLiteral("%PDF old"));
        }
        // Nothing half-written is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("report.pdf"), QStringLiteral("saved.pdf")}));
    }
}

} // namespace
