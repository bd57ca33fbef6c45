#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/services/startup/damaged_file_set_aside.h"
#include "data/services/startup/public/startup_error.h"
#include "support/sqlite_file_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace vd {
namespace {

// Files the program must not write to: each is refused at open and stays byte for byte as it was,
// with no upgrade copy made beside it.
TEST(SchemaOpenChecks, DamagedAndNewerFilesAreRefusedAndLeftUntouched) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        StartupError::Kind kind;
    };
    const std::vector<Case> cases = {
        {"a page overwritten",
         [](const QString& p) {
             test::writeSqliteFile(p, 120);
             test::damagePage(p);
         },
         StartupError::Kind::damaged},
        {"not a database at all",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(8192, 'x'));
         },
         StartupError::Kind::damaged},
        {"made by a newer build", [](const QString& p) { test::writeSqliteFile(p, 999); },
         StartupError::Kind::newerVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("garden.sqlite"));
        c.make(path);
        const QByteArray before = test::fileBytes(path);
        std::exception_ptr error;
        try {
            GardenDatabase db(path);
            db.select(QStringLiteral("SELECT 1"));
        } catch (...) {
            error = std::current_exception();
        }
        ASSERT_TRUE(error);
        const StartupError shown = StartupError::from(error);
        EXPECT_EQ(shown.kind, c.kind);
        EXPECT_EQ(shown.path, path);
        EXPECT_FALSE(shown.canRetry());
        EXPECT_EQ(test::fileBytes(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("garden.sqlite")});
    }
}

TEST(SchemaOpenChecks, AHealthyFileOpensAndANewOneIsTheOwnersAlone) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("made/for/it"));
    const QString path = folder + QStringLiteral("/garden.sqlite");
    {
        GardenDatabase db(path);
        EXPECT_NO_THROW(db.select(QStringLiteral("SELECT 1")));
    }
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    GardenDatabase again(path);
    EXPECT_NO_THROW(again.select(QStringLiteral("SELECT 1")));
}

TEST(DamagedFileSetAside, TheFileAndItsSideFilesMoveUnderADatedNameThatIsNeverTaken) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    const QDateTime now(QDate(2026, 3, 29), QTime(2, 30, 5), Qt::UTC);
    for (const QString& name : {path, path + QStringLiteral("-journal")}) {
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write(name.toUtf8());
    }
    // Someone set a file aside in the same second already.
    QFile(path).copy(path + QStringLiteral(".damaged-20260329-023005"));

    const QString aside = DamagedFileSetAside::moveAside(path, now);
    EXPECT_EQ(aside, path + QStringLiteral(".damaged-20260329-023005-2"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    EXPECT_EQ(test::fileBytes(aside), path.toUtf8());
    EXPECT_EQ(test::fileBytes(aside + QStringLiteral("-journal")),
              (path + QStringLiteral("-journal")).toUtf8());

    EXPECT_THROW(DamagedFileSetAside::moveAside(path, now), std::runtime_error);
}

} // namespace
} // namespace vd
