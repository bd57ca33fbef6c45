#include "data/db/connection.h"
#include "data/errors.h"
#include "support/file_mode.h"

#include <QFileInfo>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vd {
namespace {

// Opening clears what group and others may do with the file, and nothing else: a file its owner
// made read-only (0444) stays read-only instead of becoming writable.
TEST(ConnectionPermissions, OnlyGroupAndOtherBitsAreCleared) {
    const struct {
        mode_t before;
        mode_t after;
    } cases[] = {{0444, 0400}, {0644, 0600}, {0666, 0600}, {0600, 0600}, {0400, 0400}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("garden.sqlite"));
        { const auto made = Connection::acquire(path, {}); }
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.before), 0);
        { const auto opened = Connection::acquire(path, {}); }
        EXPECT_EQ(test::permissionBitsOf(path), c.after) << std::oct << c.before;
    }
}

// A first open whose set-up fails (here the disk fills: SQLite is held to a few pages) leaves no
// file behind for the next start to take for a garden; a file that was there before stays.
TEST(ConnectionFirstOpen, AFileThatCouldNotBeSetUpIsRemovedAndAnOldOneKept) {
    const auto fillTheDisk = [](Connection& c) {
        c.execute(QStringLiteral("PRAGMA max_page_count = 2"));
        for (int i = 0; i < 8; ++i)
            c.execute(QStringLiteral("CREATE TABLE t%1 (a TEXT)").arg(i));
    };
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("garden.sqlite"));
    try {
        Connection::acquire(path, fillTheDisk);
        FAIL() << "the set-up should have filled the disk";
    } catch (const SqliteError& e) {
        EXPECT_EQ(e.code() & 0xff, SQLITE_FULL);
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    EXPECT_EQ(Connection::openCount(), 0);

    {
        const auto made = Connection::acquire(path, {});
        made->execute(QStringLiteral("CREATE TABLE kept (a)"));
    }
    EXPECT_THROW(Connection::acquire(path, fillTheDisk), SqliteError);
    ASSERT_TRUE(QFile::exists(path));
    const auto again = Connection::acquire(path, {});
    EXPECT_EQ(again->select(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'kept'")).size(), 1u);
}

// The file that cannot be opened is named in the error, so the start can say where it is.
TEST(ConnectionFirstOpen, AnOpenThatFailsNamesTheFile) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("missing/folder/garden.sqlite"));
    QFile blocker(QDir(dir.path()).filePath(QStringLiteral("missing")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    try {
        Connection::acquire(path, {});
        FAIL() << "the open should have failed";
    } catch (const SqliteError& e) {
        EXPECT_EQ(e.path(), QFileInfo(path).absoluteFilePath());
    }
}

} // namespace
} // namespace vd
