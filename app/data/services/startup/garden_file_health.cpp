/*
 * Reports on the garden file without changing it: stateOf reads only file-system facts, while
 * quickCheck has SQLite read the content through its own connection. Locks and failed opens are
 * thrown; other failures of the check are returned as problems.
 */
#include "data/services/startup/garden_file_health.h"

#include "data/errors.h"
#include "data/schema/schema_migrator.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace vd {

GardenFileState GardenFileHealth::stateOf(const QString& path) {
    GardenFileState state;
    state.path = path;
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    state.folderWritable = folder.isWritable();
    // A missing file counts as writable, because whether it can be created depends on the folder,
    // which is reported separately. Its size is 0, so it also counts as within the check limit.
    state.fileWritable = !file.exists() || file.isWritable();
    state.bytes = file.exists() ? file.size() : 0;
    state.checkedAtOpen = state.bytes <= SchemaMigrator::kIntegrityCheckMaxBytes;
    return state;
}

QStringList GardenFileHealth::quickCheck(const QString& path, int limit) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open");
        // A failed open can still hand back a handle that must be closed; closing null does
        // nothing.
        sqlite3_close_v2(db);
        throw SqliteError(rc, message, {}, path);
    }
    sqlite3_busy_timeout(db, 5000);
    QStringList problems;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql =
        QByteArrayLiteral("PRAGMA quick_check(") + QByteArray::number(qMax(1, limit)) + ')';
    int step = sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    if (step == SQLITE_OK) {
        while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
            const QString line =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            // A sound file yields the single row "ok", so an empty list means no damage.
            if (line != QLatin1String("ok"))
                problems << line;
        }
    }
    // Read before finalize and close, which can reset the error or free the handle it is read
    // from.
    const int code = sqlite3_extended_errcode(db);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    if (step != SQLITE_DONE) {
        // A lock is not damage; anything else that stops the check is.
        const int primary = code & 0xff;
        // The low byte is the primary code: 261, an extended busy code, gives 5, which is
        // SQLITE_BUSY.
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            throw SqliteError(code, message, {}, path);
        problems << message;
    }
    return problems;
}

} // namespace vd
