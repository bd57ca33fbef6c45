#include "data/errors.h"
#include "shared/failure_reason.h"
#include "support/temp_database.h"

#include <QDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

std::exception_ptr sqliteFailure(int code, const QString& path) {
    return std::make_exception_ptr(SqliteError(code, QStringLiteral("raw sqlite text"), {}, path));
}

// A failed write names its cause in words and the folder; only causes nobody can mend keep
// SQLite's own message.
TEST(FailureReason, NamesTheCauseAndTheFolder) {
    const QString path = QStringLiteral("/home/ana/garden/garden.sqlite");
    const QString folder = QDir::toNativeSeparators(QStringLiteral("/home/ana/garden"));
    struct Case {
        int code;
        QString path;
        QString expected;
    };
    const std::vector<Case> cases = {
        {8, path, QStringLiteral("the garden file is read-only (in %1)").arg(folder)},
        {1544, path, QStringLiteral("the folder %1 is read-only").arg(folder)},
        {13, path, QStringLiteral("the disk is full (the garden file is in %1)").arg(folder)},
        {5, path, QStringLiteral("another program is using the garden file")},
        {6 | (1 << 8), {}, QStringLiteral("another program is using the garden file")},
        {14, path, QStringLiteral("the folder %1 cannot be written to").arg(folder)},
        {10 | (3 << 8), path,
         QStringLiteral("the disk could not read or write the garden file (in %1)").arg(folder)},
        {8, {}, QStringLiteral("raw sqlite text")},    // no file to name
        {19, path, QStringLiteral("raw sqlite text")}, // a constraint: the program's fault
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureReason(sqliteFailure(c.code, c.path)), c.expected) << c.code;
    EXPECT_EQ(writeFailedText(sqliteFailure(13, path)),
              QStringLiteral("Could not save the change: the disk is full (the garden file is in %1).")
                  .arg(folder));
}

// A real refused write carries the file it ran on.
TEST(FailureReason, ARefusedWriteOnARealFileNamesItsFolder) {
    test::TempDatabase temp;
    temp.db().execute(QStringLiteral("PRAGMA query_only = 1"));
    std::exception_ptr error;
    try {
        temp.db().execute(QStringLiteral("CREATE TABLE t (x)"));
    } catch (...) {
        error = std::current_exception();
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(
        failureReason(error),
        QStringLiteral("the garden file is read-only (in %1)").arg(QDir::toNativeSeparators(temp.folder())));
}

} // namespace
} // namespace vd
