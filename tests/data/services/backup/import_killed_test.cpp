#include "data/db/garden_database.h"
#include "data/services/backup/export_service.h"
#include "data/services/backup/import_service.h"
#include "platform/standard_folders.h"
#include "support/archive_files.h"
#include "support/child_test.h"
#include "support/older_schema_fixture.h"
#include "support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vd {
namespace {

// Runs in the child: restores the archive into the parent's file and is killed at the step given.
TEST(ImportKilled, DISABLED_Child) {
    const QString root = qEnvironmentVariable("VD_IMPORT_CHILD_ROOT");
    const QString step = qEnvironmentVariable("VD_IMPORT_CHILD_STEP");
    ASSERT_FALSE(root.isEmpty());
    StandardFolders::overrideDocuments(root + QStringLiteral("/documents"));
    StandardFolders::overrideTemporary(root + QStringLiteral("/temp"));
    ImportService::setApplyStepHook([step](ImportService::ApplyStep at, std::int64_t rows) {
        const bool kill =
            (step == QStringLiteral("deletes") && at == ImportService::ApplyStep::deleted) ||
            (step == QStringLiteral("inserts") && at == ImportService::ApplyStep::inserted && rows == 40) ||
            (step == QStringLiteral("commit") && at == ImportService::ApplyStep::committing);
        if (kill)
            ::kill(::getpid(), SIGKILL);
    });
    GardenDatabase db(root + QStringLiteral("/garden.sqlite"));
    ImportService service(db);
    service.apply(*service.preview(root + QStringLiteral("/archive.zip")).payload);
}

// Every table's rows, the export log aside (the restore point's line goes in before the restore).
QByteArray rowsOf(const QString& path) {
    QByteArray dump = test::sqliteDump(path);
    QByteArray out;
    for (const QByteArray& line : dump.split('\n')) {
        if (line.startsWith("INSERT INTO export_logs"))
            continue;
        out += line + '\n';
    }
    return out;
}

// A restore killed while deleting, inserting or committing leaves a sound file holding exactly the
// old rows or the new.
TEST(ImportKilled, LeavesTheOldRowsOrTheNew) {
    for (const char* step : {"deletes", "inserts", "commit", "none"}) {
        SCOPED_TRACE(step);
        test::TempFolders folders;
        const QString dbPath = folders.root() + QStringLiteral("/garden.sqlite");
        const QString newPath = folders.root() + QStringLiteral("/new.sqlite");
        test::OlderSchemaFixture::write(newPath, GardenDatabase::kSchemaVersion,
                                        test::OlderSchemaFixture::Rows::oneInEveryTable);
        {
            GardenDatabase source(newPath);
            QFile::rename(ExportService(source).exportAllToZip(),
                          folders.root() + QStringLiteral("/archive.zip"));
            GardenDatabase local(dbPath);
            local.execute(QStringLiteral("INSERT INTO kv_cache (key, value) VALUES ('old', 'row')"));
            local.close();
            source.close();
        }
        const QByteArray oldRows = rowsOf(dbPath);
        // The new rows: the same restore run to its end on a copy.
        const QString copy = folders.root() + QStringLiteral("/copy.sqlite");
        QFile::copy(dbPath, copy);
        {
            GardenDatabase reference(copy);
            ImportService service(reference);
            service.apply(*service.preview(folders.root() + QStringLiteral("/archive.zip")).payload);
            reference.close();
        }
        const QByteArray newRows = rowsOf(copy);
        ASSERT_NE(oldRows, newRows);

        const test::ChildResult child =
            test::runChildTest(QStringLiteral("ImportKilled.DISABLED_Child"),
                               {{QStringLiteral("VD_IMPORT_CHILD_ROOT"), folders.root()},
                                {QStringLiteral("VD_IMPORT_CHILD_STEP"), QString::fromLatin1(step)}});
        const bool killed = QByteArray(step) != "none";
        EXPECT_EQ(child.exitStatus == QProcess::CrashExit, killed) << child.output.toStdString();

        // Opening the file rolls back what the killed transaction left.
        { GardenDatabase(dbPath).selectFirst(QStringLiteral("SELECT 1 AS x")); }
        EXPECT_EQ(test::sqliteAnswer(dbPath, QStringLiteral("PRAGMA integrity_check")), QByteArray("ok"));
        EXPECT_EQ(test::sqliteAnswer(dbPath, QStringLiteral("PRAGMA foreign_key_check")), QByteArray());
        EXPECT_EQ(rowsOf(dbPath), killed ? oldRows : newRows);
    }
}

} // namespace
} // namespace vd
