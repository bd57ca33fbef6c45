#include "data/db/integrity_gate.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/schema/schema_migrator.h"
#include "support/sqlite_file_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd {
namespace {

// The open with the check beside it, a write before the verdict, then the verdict: a sound file
// takes the write; a damaged one refuses it, is reported as the open reports damage, and stays
// byte for byte as it was.
TEST(IntegrityGate, WritesWaitForTheCheckAndADamagedFileIsNeverWritten) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("garden.sqlite"));
        const int root = test::writeCurrentFileWithFiller(path);
        ASSERT_GT(root, 1);
        if (damaged)
            test::damagePage(path, root);
        const QByteArray before = test::fileBytes(path);

        // What the open reported before the check ran beside it, on a copy of the same bytes.
        QString expectedDetail;
        {
            const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
            QFile::copy(path, copy);
            try {
                GardenDatabase other(copy);
                other.select(QStringLiteral("SELECT 1"));
                other.close();
            } catch (const DamagedFileError& e) {
                expectedDetail = e.detail();
            }
        }
        EXPECT_EQ(expectedDetail.isEmpty(), !damaged);

        GardenDatabase db(path);
        {
            IntegrityGate::DeferScope beside;
            db.selectFirst(QStringLiteral("PRAGMA user_version"));
        }
        bool wrote = true;
        try {
            db.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u', 'Ada')"));
        } catch (const SqliteError&) {
            wrote = false;
        }
        EXPECT_EQ(wrote, !damaged);

        QString reported;
        try {
            IntegrityGate::await(db.connection()->handle());
        } catch (const DamagedFileError& e) {
            reported = e.detail();
            EXPECT_EQ(e.path(), path);
        }
        EXPECT_EQ(reported, expectedDetail);
        if (damaged) {
            EXPECT_THROW(db.execute(QStringLiteral("DELETE FROM user_profile")), SqliteError);
            db.connection()->retire(QStringLiteral("damaged"));
            db.close();
            EXPECT_EQ(test::fileBytes(path), before);
        } else {
            EXPECT_EQ(db.selectFirst(QStringLiteral("SELECT display_name FROM user_profile"))
                          ->text(QStringLiteral("display_name")),
                      "Ada");
            db.close();
        }
    }
}

// Files the check cannot hold to reads alone keep it before anything else: an older file (its
// upgrade writes at once) and a new one (nothing to check).
TEST(IntegrityGate, UpgradesAndNewFilesAreCheckedAsBefore) {
    QTemporaryDir dir;
    const QString older = dir.filePath(QStringLiteral("older.sqlite"));
    test::writeSqliteFile(older, 120);
    test::damagePage(older);
    const QByteArray before = test::fileBytes(older);
    {
        GardenDatabase db(older);
        IntegrityGate::DeferScope beside;
        EXPECT_THROW(db.selectFirst(QStringLiteral("PRAGMA user_version")), DamagedFileError);
    }
    EXPECT_EQ(test::fileBytes(older), before);

    GardenDatabase fresh(dir.filePath(QStringLiteral("new.sqlite")));
    {
        IntegrityGate::DeferScope beside;
        fresh.selectFirst(QStringLiteral("PRAGMA user_version"));
    }
    EXPECT_NO_THROW(IntegrityGate::await(fresh.connection()->handle()));
    EXPECT_EQ(
        fresh.execute(QStringLiteral("INSERT INTO user_profile (id, display_name) VALUES ('u', 'Ada')")), 1);
    fresh.close();
}

} // namespace
} // namespace vd
