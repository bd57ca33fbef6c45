#include "data/db/database_snapshot.h"

#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"

#include <QDir>
#include <QFile>
#include <mutex>
#include <sqlite3.h>

namespace vd {

namespace {

// Copies in steps under the connection's lock: a transaction of another thread is never half in
// the copy, and writes made between steps through the same connection reach the copy too.
void copyInSteps(Connection& from, sqlite3* to) {
    sqlite3_backup* backup = nullptr;
    DataThread::touch([&] {
        std::lock_guard lock(from.mutex());
        backup = sqlite3_backup_init(to, "main", from.handle(), "main");
    });
    if (!backup)
        throw SqliteError(sqlite3_errcode(to), QString::fromUtf8(sqlite3_errmsg(to)));
    int stepped = SQLITE_OK;
    while (stepped == SQLITE_OK || stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED) {
        // Each step is one touch of the file: the data thread's calls go on between steps.
        stepped = DataThread::touch([&] {
            std::lock_guard lock(from.mutex());
            return sqlite3_backup_step(backup, DatabaseSnapshot::kPagesPerStep);
        });
        if (stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED)
            sqlite3_sleep(5);
    }
    // The finish unhooks the copy from the source, which every write through it looks at.
    const int finished = DataThread::touch([&] {
        std::lock_guard lock(from.mutex());
        return sqlite3_backup_finish(backup);
    });
    if (stepped != SQLITE_DONE)
        throw SqliteError(stepped, QString::fromUtf8(sqlite3_errstr(stepped)));
    if (finished != SQLITE_OK)
        throw SqliteError(finished, QString::fromUtf8(sqlite3_errmsg(to)));
}

QString quotedName(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

// The copy is read by one thread only: no lock around each column read.
DatabaseSnapshot::DatabaseSnapshot(GardenDatabase& db, const QString& folder) {
    QDir().mkpath(folder);
    m_path = QDir(folder).filePath(QStringLiteral(".snapshot-%1.sqlite").arg(newUuid()));
    const int rc = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_copy,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        if (rc != SQLITE_OK)
            fail(rc);
        // It holds everything the database does: readable by the user alone.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3_exec(m_copy, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", nullptr, nullptr,
                     nullptr);
        copyInSteps(*db.connection(), m_copy);
    } catch (...) {
        sqlite3_close_v2(m_copy);
        m_copy = nullptr;
        QFile::remove(m_path);
        throw;
    }
}

DatabaseSnapshot::~DatabaseSnapshot() {
    sqlite3_close_v2(m_copy);
    QFile::remove(m_path);
}

void DatabaseSnapshot::fail(int code) const {
    const QString message =
        m_copy ? QString::fromUtf8(sqlite3_errmsg(m_copy)) : QStringLiteral("cannot open");
    throw SqliteError(code, message, {}, m_path);
}

void DatabaseSnapshot::forEachRow(const QString& table, const std::function<void(const Row&)>& onRow) const {
    const QByteArray sql = (QStringLiteral("SELECT * FROM ") + quotedName(table)).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_copy, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    const Row row(stmt);
    try {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            onRow(row);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(rc);
}

std::int64_t DatabaseSnapshot::rowCount(const QString& table) const {
    const QByteArray sql = (QStringLiteral("SELECT COUNT(*) FROM ") + quotedName(table)).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_copy, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    rc = sqlite3_step(stmt);
    const std::int64_t count = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        fail(rc);
    return count;
}

int DatabaseSnapshot::Row::size() const {
    return sqlite3_column_count(m_stmt);
}

QByteArrayView DatabaseSnapshot::Row::name(int column) const {
    return QByteArrayView(sqlite3_column_name(m_stmt, column));
}

DatabaseSnapshot::Row::Kind DatabaseSnapshot::Row::kind(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return Kind::integer;
    case SQLITE_FLOAT:
        return Kind::real;
    case SQLITE_TEXT:
        return Kind::text;
    case SQLITE_BLOB:
        return Kind::blob;
    default:
        return Kind::null;
    }
}

std::int64_t DatabaseSnapshot::Row::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double DatabaseSnapshot::Row::real(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

QByteArrayView DatabaseSnapshot::Row::bytes(int column) const {
    // The pointer first, then the size (SQLite's documented order).
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    return QByteArrayView(data, data ? size : 0);
}

} // namespace vd
