/*
 * Wraps a SqliteError for each of several SQLite result codes in a StartupError, hands it to a
 * DatabaseErrorPage and checks the text of the page's message label. The errors are built
 * directly, so no database is opened.
 */
#include "data/errors.h"
#include "data/services/startup/public/startup_error.h"
#include "features/root/database_error_page.h"

#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd {
namespace {

// A start that fails says why in the words a failed save uses, naming the folder where the user
// can do something about it; never the database's class and code.
TEST(DatabaseErrorPageTest, AFailedOpenNamesTheCauseAndTheFolder) {
    const QString path = QStringLiteral("/srv/garden/data/garden.sqlite");
    // The parent folder of the path above, in the platform's own separators, because the page's
    // text is compared literally: on Windows it holds backslashes.
    const QString folder = QDir::toNativeSeparators(QStringLiteral("/srv/garden/data"));
    const struct {
        int code;
        const char* message;
        QString expected;
    } cases[] = {
        {SQLITE_FULL, "database or disk is full",
         QStringLiteral("the disk is full (the garden file is in %1)").arg(folder)},
        {SQLITE_CANTOPEN, "unable to open database file", QStringLiteral("%1").arg(folder)},
        {SQLITE_READONLY_DIRECTORY, "attempt to write a readonly database",
         QStringLiteral("the folder %1 is read-only").arg(folder)},
        {SQLITE_IOERR, "disk I/O error", folder},
        {SQLITE_ERROR, "no such table: wizard", QStringLiteral("no such table: wizard")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        DatabaseErrorPage page;
        page.setError(StartupError::from(
            std::make_exception_ptr(SqliteError(c.code, QString::fromLatin1(c.message), {}, path))));
        const QString shown = page.findChild<QLabel*>(QStringLiteral("databaseErrorMessage"))->text();
        // Matched as a substring, so the CANTOPEN and IOERR cases only require the folder to
        // appear somewhere, while SQLITE_ERROR must pass its own message through.
        EXPECT_TRUE(shown.contains(c.expected)) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("SqliteError"))) << shown.toStdString();
        EXPECT_EQ(page.error().kind, StartupError::Kind::failed);
    }
}

} // namespace
} // namespace vd
